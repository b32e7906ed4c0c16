"""The pictures of Lark Hollow's build slots: each slot at its three levels (a ruin, mended, then grand), and the
variants of some levels. Drawn from a few shared pieces so that the town keeps one look."""

W, H = 400, 440


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" data-pivot="0.5 0">\n  '
            + '\n  '.join(body) + '\n</svg>\n')


def shadow(rx=170):
    return f'<ellipse cx="200" cy="428" rx="{rx}" ry="12" fill="night" opacity="0.2"/>'


def weeds(xs, y=424):
    out = []
    for x in xs:
        out.append(f'<path d="M{x} {y} q-6 -26 -14 -30 M{x} {y} q2 -30 10 -36 M{x} {y} q8 -18 18 -20" '
                   f'stroke="green-25" stroke-width="6" fill="none" stroke-linecap="round"/>')
    return out


def cracks(lines):
    return [f'<path d="{d}" stroke="cocoa" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.7"/>'
            for d in lines]


def planks(x, y, w, h):
    """A window boarded over."""
    return [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="night" opacity="0.55"/>',
            f'<rect x="{x - 6}" y="{y + h * 0.2:.0f}" width="{w + 12}" height="12" rx="3" fill="wood" transform="rotate(-12 {x + w / 2} {y + h * 0.3:.0f})"/>',
            f'<rect x="{x - 6}" y="{y + h * 0.62:.0f}" width="{w + 12}" height="12" rx="3" fill="wood-20" transform="rotate(9 {x + w / 2} {y + h * 0.68:.0f})"/>']


def window(x, y, w, h, lit='yellow+40', frame='brown'):
    return [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{frame}"/>',
            f'<rect x="{x + 6}" y="{y + 6}" width="{w - 12}" height="{h - 12}" rx="3" fill="{lit}"/>',
            f'<rect x="{x + w / 2 - 3:.0f}" y="{y + 6}" width="6" height="{h - 12}" fill="{frame}"/>']


def flowers(xs, y=420, colors=('pink', 'red', 'yellow', 'purple')):
    out = []
    for i, x in enumerate(xs):
        c = colors[i % len(colors)]
        out.append(f'<circle cx="{x}" cy="{y - 8}" r="14" fill="green-10"/>')
        out.append(f'<circle cx="{x - 6}" cy="{y - 16}" r="8" fill="{c}"/><circle cx="{x + 7}" cy="{y - 12}" r="7" fill="{c}+30"/>')
    return out


def bunting(x0, x1, y, sag=24, colors=('red', 'yellow', 'teal', 'pink', 'blue')):
    out = [f'<path d="M{x0} {y} Q{(x0 + x1) / 2} {y + sag} {x1} {y}" stroke="brown" stroke-width="4" fill="none"/>']
    n = 7
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y + sag * 4 * t * (1 - t) * 0.5 * 2 / 2
        c = colors[i % len(colors)]
        out.append(f'<path d="M{x - 12:.0f} {yy:.0f} L{x + 12:.0f} {yy:.0f} L{x:.0f} {yy + 26:.0f} Z" fill="{c}"/>')
    return out


def lights(x0, x1, y, sag=20):
    out = [f'<path d="M{x0} {y} Q{(x0 + x1) / 2} {y + sag * 2} {x1} {y}" stroke="cocoa" stroke-width="3" fill="none"/>']
    for i in range(9):
        t = (i + 0.5) / 9
        x = x0 + (x1 - x0) * t
        yy = y + 2 * sag * 2 * t * (1 - t)
        out.append(f'<circle cx="{x:.0f}" cy="{yy + 6:.0f}" r="7" fill="yellow+40"/>')
    return out


def sparkle(x, y, r=14, c='yellow+50'):
    return f'<path d="M{x} {y - r} L{x + r * .3:.0f} {y - r * .3:.0f} L{x + r} {y} L{x + r * .3:.0f} {y + r * .3:.0f} L{x} {y + r} L{x - r * .3:.0f} {y + r * .3:.0f} L{x - r} {y} L{x - r * .3:.0f} {y - r * .3:.0f} Z" fill="{c}"/>'


# The slots. Each returns the body of a picture for a level, and an optional variant.

def bakery(level, variant=''):
    b = [shadow()]
    if level == 0:
        b += ['<rect x="70" y="190" width="260" height="236" rx="8" fill="cocoa"/>',
              '<rect x="78" y="198" width="244" height="222" fill="stone"/>',
              '<path d="M50 200 L150 110 L190 150 L210 120 L250 160 L350 200 Z" fill="cocoa"/>',
              '<path d="M70 196 L150 124 L176 150 L150 196 Z" fill="stone-30"/>',
              '<path d="M240 170 L330 196 L230 196 Z" fill="stone-30"/>']
        b += planks(110, 250, 60, 60) + planks(230, 250, 60, 60)
        b += ['<rect x="172" y="330" width="56" height="92" rx="10" fill="wood-30"/>',
              '<rect x="160" y="350" width="80" height="12" rx="3" fill="wood" transform="rotate(-20 200 356)"/>']
        b += cracks(['M90 220 l20 30 l-10 24', 'M300 300 l-16 28 l8 30', 'M200 214 l-8 20'])
        b += weeds([80, 130, 270, 330])
        return b
    awning = {'': ('red', 'cream'), 'golden': ('gold', 'yellow+50')}[variant]
    walls = 'cream' if variant == '' else 'yellow+55'
    b += ['<rect x="70" y="190" width="260" height="236" rx="8" fill="brown"/>',
          f'<rect x="78" y="198" width="244" height="222" fill="{walls}"/>',
          '<path d="M44 206 L200 90 L356 206 Z" fill="brown" stroke="brown" stroke-width="12" stroke-linejoin="round"/>',
          f'<path d="M66 198 L200 104 L334 198 Z" fill="{"red" if variant == "" else "gold"}"/>',
          f'<path d="M66 198 L200 104 L222 120 L100 198 Z" fill="{"red+25" if variant == "" else "gold+30"}"/>',
          '<rect x="264" y="110" width="30" height="60" fill="brown"/><rect x="270" y="116" width="18" height="50" fill="stone"/>']
    b += window(104, 246, 68, 64) + window(228, 246, 68, 64)
    # The striped awning over the door.
    for i in range(6):
        c = awning[i % 2]
        b.append(f'<path d="M{120 + i * 27} 322 L{147 + i * 27} 322 L{147 + i * 27} 348 Q{133 + i * 27} 360 {120 + i * 27} 348 Z" fill="{c}" stroke="brown" stroke-width="3"/>')
    b += ['<rect x="172" y="350" width="56" height="72" rx="22" fill="brown"/>',
          '<rect x="178" y="356" width="44" height="66" rx="18" fill="teal"/>',
          '<circle cx="214" cy="392" r="4" fill="yellow"/>',
          '<rect x="140" y="204" width="120" height="34" rx="10" fill="brown"/>',
          f'<rect x="146" y="210" width="108" height="22" rx="7" fill="{"peach" if variant == "" else "gold"}"/>',
          '<circle cx="170" cy="221" r="7" fill="brown"/><circle cx="200" cy="221" r="7" fill="brown"/><circle cx="230" cy="221" r="7" fill="brown"/>']
    if level == 2 or variant:
        b += ['<path d="M279 106 q-14 -24 4 -38 q18 -12 6 -34" stroke="white" stroke-width="10" fill="none" opacity="0.7" stroke-linecap="round"/>']
        b += bunting(78, 322, 244, 28)
        b += flowers([96, 136, 264, 304])
        b += ['<rect x="98" y="300" width="80" height="16" rx="6" fill="wood"/>', '<rect x="222" y="300" width="80" height="16" rx="6" fill="wood"/>']
        b += [f'<circle cx="{x}" cy="296" r="9" fill="{c}"/>' for x, c in ((112, 'pink'), (136, 'yellow'), (160, 'red'), (236, 'purple'), (260, 'pink'), (284, 'yellow'))]
    if variant == 'golden':
        b += [sparkle(96, 160, 16), sparkle(318, 150, 12), sparkle(200, 76, 18, 'white')]
    return b


def fountain(level, variant=''):
    b = [shadow(160)]
    if level == 0:
        b += ['<path d="M60 360 L340 360 L320 420 L80 420 Z" fill="stone-30"/>',
              '<path d="M70 360 L330 360 L312 412 L88 412 Z" fill="stone"/>',
              '<path d="M150 360 L170 340 L190 362 Z" fill="stone-30"/>',
              '<rect x="188" y="270" width="24" height="90" fill="stone-20"/>',
              '<path d="M176 270 L224 270 L214 240 L196 256 Z" fill="stone-30"/>',
              '<circle cx="120" cy="412" r="14" fill="stone-20"/><circle cx="296" cy="414" r="10" fill="stone-20"/>']
        b += cracks(['M110 368 l14 22 l-6 18', 'M262 366 l-10 30', 'M198 290 l6 18 l-4 20'])
        b += weeds([96, 180, 240, 320], 414)
        return b
    b += ['<path d="M50 352 L350 352 L328 424 L72 424 Z" fill="brown"/>',
          '<path d="M62 352 L338 352 L318 416 L82 416 Z" fill="steel+20"/>',
          '<path d="M74 360 L326 360 L320 380 L80 380 Z" fill="sky"/>',
          '<rect x="184" y="250" width="32" height="108" rx="6" fill="brown"/><rect x="190" y="254" width="20" height="100" fill="steel+20"/>',
          '<path d="M130 250 L270 250 L254 274 L146 274 Z" fill="brown"/><path d="M140 252 L260 252 L248 268 L152 268 Z" fill="sky"/>',
          '<path d="M200 244 Q150 220 118 350" stroke="sky+30" stroke-width="10" fill="none" stroke-linecap="round"/>',
          '<path d="M200 244 Q250 220 282 350" stroke="sky+30" stroke-width="10" fill="none" stroke-linecap="round"/>',
          '<circle cx="110" cy="366" r="6" fill="white"/><circle cx="290" cy="366" r="6" fill="white"/>']
    if level == 2:
        b += ['<rect x="190" y="170" width="20" height="80" rx="4" fill="brown"/><rect x="194" y="174" width="12" height="72" fill="gold"/>',
              '<path d="M160 170 L240 170 L228 188 L172 188 Z" fill="brown"/><path d="M166 172 L234 172 L224 184 L176 184 Z" fill="sky"/>',
              '<circle cx="200" cy="140" r="30" fill="brown"/><circle cx="200" cy="140" r="24" fill="gold"/>',
              '<path d="M186 132 q14 -16 28 0 q-14 20 -28 0" fill="gold+40"/>',
              '<path d="M200 164 Q168 150 150 250" stroke="sky+40" stroke-width="8" fill="none" stroke-linecap="round"/>',
              '<path d="M200 164 Q232 150 250 250" stroke="sky+40" stroke-width="8" fill="none" stroke-linecap="round"/>']
        b += flowers([40, 80, 320, 360], 428)
        b += [sparkle(150, 130, 12, 'white'), sparkle(262, 200, 10, 'white')]
    return b


def clocktower(level, variant=''):
    b = [shadow(110)]
    if level == 0:
        b += ['<rect x="130" y="190" width="140" height="236" rx="6" fill="cocoa"/>',
              '<rect x="138" y="198" width="124" height="222" fill="stone"/>',
              '<path d="M130 196 L150 160 L180 184 L200 150 L232 180 L270 160 L270 196 Z" fill="stone-20"/>',
              '<circle cx="200" cy="250" r="36" fill="night" opacity="0.6"/>']
        b += planks(172, 320, 56, 70)
        b += cracks(['M150 214 l16 30 l-8 28', 'M250 290 l-14 24 l8 26'])
        b += weeds([126, 170, 240, 280])
        return b
    b += ['<rect x="130" y=\"160\" width="140" height="266" rx="6" fill="brown"/>',
          '<rect x="138" y="168" width="124" height="252" fill="peach"/>',
          '<rect x="138" y="300" width="124" height="18" fill="red"/>',
          '<path d="M110 172 L200 52 L290 172 Z" fill="brown" stroke="brown" stroke-width="10" stroke-linejoin="round"/>',
          '<path d="M128 164 L200 70 L272 164 Z" fill="teal"/>',
          '<circle cx="200" cy="230" r="42" fill="brown"/><circle cx="200" cy="230" r="34" fill="cream"/>',
          '<path d="M200 230 L200 204 M200 230 L220 240" stroke="brown" stroke-width="6" stroke-linecap="round"/>',
          '<rect x="176" y="344" width="48" height="78" rx="20" fill="brown"/><rect x="182" y="350" width="36" height="72" rx="16" fill="teal-20"/>']
    if level == 2:
        b = [shadow(120)] + b[1:]
        b += ['<path d="M128 164 L200 70 L272 164 Z" fill="gold"/>',
              '<path d="M128 164 L200 70 L214 88 L150 164 Z" fill="gold+35"/>',
              '<rect x="196" y="20" width="8" height="54" fill="brown"/>',
              '<path d="M204 22 L250 34 L204 48 Z" fill="red"/>',
              '<circle cx="200" cy="230" r="34" fill="cream"/>',
              '<path d="M200 230 L200 204 M200 230 L220 240" stroke="brown" stroke-width="6" stroke-linecap="round"/>',
              '<circle cx="200" cy="196" r="5" fill="gold"/><circle cx="200" cy="264" r="5" fill="gold"/><circle cx="166" cy="230" r="5" fill="gold"/><circle cx="234" cy="230" r="5" fill="gold"/>']
        b += window(150, 268, 30, 26) + window(220, 268, 30, 26)
        b += flowers([120, 150, 250, 280])
        b += [sparkle(120, 120, 12), sparkle(286, 110, 10)]
    return b


def bandstand(level, variant=''):
    b = [shadow(170)]
    if level == 0:
        b += ['<path d="M60 380 L340 380 L330 424 L70 424 Z" fill="wood-30"/>',
              '<rect x="90" y="300" width="16" height="82" fill="wood-20" transform="rotate(-8 98 380)"/>',
              '<rect x="292" y="320" width="16" height="62" fill="wood-20"/>',
              '<path d="M150 380 L250 380 L236 366 L164 370 Z" fill="wood-40"/>',
              '<path d="M110 300 L230 250 L236 262 L116 314 Z" fill="stone-30"/>']
        b += cracks(['M80 396 l30 8 l20 -6', 'M250 400 l26 6'])
        b += weeds([70, 150, 230, 320], 420)
        return b
    roof, trim = {'': ('teal', 'teal+30'), 'rose': ('pink', 'pink+30')}[variant]
    b += ['<path d="M54 372 L346 372 L336 424 L64 424 Z" fill="brown"/>',
          '<path d="M64 372 L336 372 L328 416 L72 416 Z" fill="wood+20"/>',
          '<rect x="64" y="372" width="272" height="12" fill="wood"/>']
    for x in (84, 150, 234, 300):
        b.append(f'<rect x="{x}" y="226" width="16" height="148" rx="4" fill="brown"/><rect x="{x + 4}" y="230" width="8" height="140" fill="cream"/>')
    b += ['<path d="M36 236 L200 130 L364 236 Z" fill="brown" stroke="brown" stroke-width="10" stroke-linejoin="round"/>',
          f'<path d="M56 228 L200 144 L344 228 Z" fill="{roof}"/>',
          f'<path d="M56 228 L200 144 L222 158 L96 228 Z" fill="{trim}"/>',
          '<rect x="192" y="110" width="16" height="36" fill="brown"/><circle cx="200" cy="106" r="12" fill="gold"/>']
    for i in range(8):
        b.append(f'<path d="M{56 + i * 36} 228 q18 22 36 0" fill="none" stroke="brown" stroke-width="5"/>')
    if level == 2:
        b += lights(64, 336, 250, 14)
        b += ['<circle cx="170" cy="336" r="22" fill="peach"/><rect x="152" y="340" width="36" height="34" rx="10" fill="red"/>',
              '<circle cx="230" cy="336" r="22" fill="peach"/><rect x="212" y="340" width="36" height="34" rx="10" fill="blue"/>',
              '<path d="M246 322 l30 -20 l6 8 l-30 20 Z" fill="gold"/>',
              '<path d="M140 318 q-10 -14 4 -20" stroke="brown" stroke-width="5" fill="none"/><circle cx="132" cy="300" r="8" fill="brown"/>']
        b += flowers([40, 360], 428)
    return b


def lighthouse(level, variant=''):
    b = [shadow(120)]
    if level == 0:
        b += ['<path d="M150 426 L170 250 L230 250 L250 426 Z" fill="stone-20"/>',
              '<path d="M170 250 L180 222 L200 240 L214 214 L230 250 Z" fill="stone-30"/>',
              '<path d="M100 426 L300 426 L280 400 L120 400 Z" fill="stone-30"/>']
        b += planks(184, 330, 32, 50)
        b += cracks(['M176 280 l12 24 l-6 20', 'M224 360 l-10 26'])
        b += weeds([110, 160, 250, 290])
        return b
    b += ['<path d="M100 426 L300 426 L284 396 L116 396 Z" fill="stone"/>',
          '<path d="M146 400 L168 168 L232 168 L254 400 Z" fill="brown"/>',
          '<path d="M156 396 L176 176 L224 176 L244 396 Z" fill="white"/>',
          '<path d="M166 300 L234 300 L238 340 L162 340 Z" fill="red"/><path d="M172 220 L228 220 L231 252 L169 252 Z" fill="red"/>',
          '<rect x="150" y="146" width="100" height="26" rx="6" fill="brown"/>',
          '<rect x="168" y="96" width="64" height="54" rx="8" fill="brown"/><rect x="176" y="104" width="48" height="42" rx="5" fill="yellow+40"/>',
          '<path d="M160 100 L200 60 L240 100 Z" fill="red" stroke="brown" stroke-width="8" stroke-linejoin="round"/>',
          '<rect x="186" y="350" width="28" height="46" rx="12" fill="brown"/>']
    if level == 2:
        b += ['<path d="M176 112 L10 60 L10 170 Z" fill="yellow+50" opacity="0.45"/>',
              '<path d="M224 112 L390 60 L390 170 Z" fill="yellow+50" opacity="0.45"/>',
              '<rect x="196" y="20" width="8" height="44" fill="brown"/><path d="M204 22 L244 32 L204 44 Z" fill="teal"/>']
        b += bunting(120, 280, 396, 22)
        b += [sparkle(60, 120, 12, 'white'), sparkle(340, 110, 12, 'white')]
    return b


def greenhouse(level, variant=''):
    b = [shadow(170)]
    if level == 0:
        b += ['<path d="M60 424 L60 280 L200 200 L340 280 L340 424 Z" fill="none" stroke="cocoa" stroke-width="10" stroke-linejoin="round"/>',
              '<path d="M130 424 L130 240 M270 424 L270 240 M60 340 L200 300 L340 340" stroke="cocoa" stroke-width="7" fill="none"/>',
              '<path d="M70 286 L130 252 L130 330 L70 346 Z" fill="sky" opacity="0.3"/>',
              '<path d="M280 300 L330 290 L300 330 Z" fill="sky" opacity="0.35"/>',
              '<path d="M150 410 l20 -30 l16 30 Z" fill="sky" opacity="0.35"/>']
        b += weeds([90, 150, 210, 250, 310], 424)
        return b
    b += ['<path d="M60 424 L60 280 L200 196 L340 280 L340 424 Z" fill="sky+30" opacity="0.6"/>',
          '<path d="M60 424 L60 280 L200 196 L340 280 L340 424 Z" fill="none" stroke="brown" stroke-width="10" stroke-linejoin="round"/>',
          '<path d="M130 424 L130 238 M270 424 L270 238 M200 424 L200 196 M60 340 L340 340" stroke="brown" stroke-width="6" fill="none"/>',
          '<path d="M84 300 L120 272" stroke="white" stroke-width="8" opacity="0.7" stroke-linecap="round"/>',
          '<rect x="176" y="360" width="48" height="64" rx="6" fill="brown"/><rect x="182" y="366" width="36" height="58" fill="sky+10"/>']
    b += [f'<circle cx="{x}" cy="{y}" r="{r}" fill="green{s}"/>' for x, y, r, s in ((96, 396, 26, ''), (150, 386, 22, '+20'), (250, 390, 24, ''), (306, 398, 28, '+20'))]
    if level == 2:
        b += [f'<circle cx="{x}" cy="{y}" r="9" fill="{c}"/>' for x, y, c in ((90, 380, 'pink'), (104, 396, 'red'), (148, 372, 'yellow'), (244, 376, 'purple'), (262, 392, 'pink'), (300, 384, 'orange'), (316, 402, 'yellow'))]
        b += ['<path d="M200 196 L200 160" stroke="brown" stroke-width="6"/><path d="M200 162 L236 172 L200 184 Z" fill="pink"/>']
        b += flowers([40, 360], 428)
        b += [sparkle(120, 250, 10, 'white'), sparkle(290, 240, 12, 'white')]
    return b


def bridge(level, variant=''):
    b = ['<path d="M0 424 L400 424 L400 440 L0 440 Z" fill="blue" opacity="0.5"/>',
         '<path d="M20 432 q30 -8 60 0 t60 0 t60 0 t60 0 t60 0 t60 0" stroke="white" stroke-width="5" fill="none" opacity="0.6"/>']
    if level == 0:
        b += ['<rect x="40" y="330" width="22" height="96" fill="wood-30"/><rect x="338" y="330" width="22" height="96" fill="wood-30"/>',
              '<path d="M30 330 L160 330 L150 346 L30 346 Z" fill="wood-20"/>',
              '<path d="M250 336 L370 330 L370 346 L256 350 Z" fill="wood-20"/>',
              '<path d="M160 330 L176 380 L168 384 L152 340 Z" fill="wood-40"/>']
        b += cracks(['M60 338 l30 4', 'M300 340 l24 -2'])
        return b
    if level == 1:
        b += ['<rect x="40" y="300" width="20" height="126" fill="brown"/><rect x="340" y="300" width="20" height="126" fill="brown"/>',
              '<rect x="190" y="320" width="20" height="106" fill="brown"/>',
              '<path d="M24 330 L376 330 L376 350 L24 350 Z" fill="wood"/>',
              '<path d="M24 300 L376 300" stroke="brown" stroke-width="8"/>']
        for x in range(40, 370, 30):
            b.append(f'<rect x="{x}" y="300" width="8" height="32" fill="wood-20"/>')
        return b
    b += ['<path d="M10 424 L10 320 Q200 190 390 320 L390 424 L330 424 Q200 300 70 424 Z" fill="stone"/>',
          '<path d="M10 320 Q200 190 390 320" stroke="brown" stroke-width="10" fill="none"/>',
          '<path d="M70 424 Q200 300 330 424" stroke="brown" stroke-width="8" fill="none"/>']
    for x, y in ((60, 300), (130, 252), (200, 236), (270, 252), (340, 300)):
        b.append(f'<rect x="{x - 4}" y="{y - 60}" width="8" height="60" fill="cocoa"/><circle cx="{x}" cy="{y - 66}" r="12" fill="yellow+40"/>')
    b += flowers([100, 160, 240, 300], 300, ('pink', 'yellow', 'red', 'purple'))
    return b


def market(level, variant=''):
    b = [shadow(180)]
    if level == 0:
        b += ['<path d="M70 426 L80 300 L96 300 L90 426 Z" fill="wood-30"/>',
              '<path d="M310 426 L300 320 L316 320 L330 426 Z" fill="wood-30"/>',
              '<path d="M60 310 L200 290 L340 330 L300 360 L180 330 L90 350 Z" fill="red-40"/>',
              '<path d="M120 426 L280 426 L270 396 L130 396 Z" fill="wood-40"/>',
              '<circle cx="240" cy="418" r="10" fill="stone"/><rect x="150" y="400" width="40" height="26" fill="wood-20" transform="rotate(14 170 410)"/>']
        b += weeds([60, 110, 280, 340])
        return b
    stalls = [(50, 'red'), (210, 'teal')] if level == 1 else [(20, 'red'), (146, 'teal'), (272, 'gold')]
    width = 140 if level == 1 else 110
    for x, c in stalls:
        b += [f'<rect x="{x + 8}" y="290" width="10" height="136" fill="brown"/><rect x="{x + width - 18}" y="290" width="10" height="136" fill="brown"/>',
              f'<rect x="{x}" y="360" width="{width}" height="50" rx="6" fill="wood"/><rect x="{x}" y="360" width="{width}" height="10" fill="wood-20"/>']
        for i in range(4):
            w = width / 4
            cc = c if i % 2 == 0 else 'cream'
            b.append(f'<path d="M{x + i * w:.0f} 286 L{x + (i + 1) * w:.0f} 286 L{x + (i + 1) * w:.0f} 316 Q{x + (i + .5) * w:.0f} 330 {x + i * w:.0f} 316 Z" fill="{cc}" stroke="brown" stroke-width="3"/>')
        b.append(f'<path d="M{x - 6} 290 L{x + width / 2:.0f} 250 L{x + width + 6} 290 Z" fill="{c}" stroke="brown" stroke-width="5" stroke-linejoin="round"/>')
        produce = ['orange', 'red', 'green', 'yellow', 'purple']
        for i in range(4 if level == 1 else 3):
            b.append(f'<circle cx="{x + 22 + i * (width - 44) / 3:.0f}" cy="352" r="12" fill="{produce[(i + x) % 5]}"/>')
    if level == 2:
        b += lights(20, 382, 250, 12)
        b += flowers([10, 390], 428)
    return b


SLOTS = [
    # name, drawer, the variants of the top level (name suffix, variant, premium)
    ('Bakery', bakery, [('grand', '', False), ('golden', 'golden', True)]),
    ('Fountain', fountain, []),
    ('ClockTower', clocktower, []),
    ('Bandstand', bandstand, [('grand', '', False), ('rose', 'rose', False)]),
    ('Lighthouse', lighthouse, []),
    ('Greenhouse', greenhouse, []),
    ('Bridge', bridge, []),
    ('Market', market, []),
]


def pictures():
    """Picture name to SVG text, for every level and variant of every slot."""
    out = {}
    for name, draw, variants in SLOTS:
        key = name.lower()
        out[f'{key}_0'] = svg(draw(0))
        out[f'{key}_1'] = svg(draw(1))
        if variants:
            for suffix, variant, _ in variants:
                out[f'{key}_2_{suffix}'] = svg(draw(2, variant))
        else:
            out[f'{key}_2'] = svg(draw(2))
    return out
