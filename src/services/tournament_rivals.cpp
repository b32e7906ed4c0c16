#include "services/tournament_rivals.h"

#include <algorithm>

#include "base/format.h"
#include "platform/crypto.h"

namespace {

/// The avatars that every player owns.
constexpr const char* Avatars[] = {"(NewYork,0,False)",    "(NewYork,1,False)", "(NewYork,2,False)",
                                   "(NewYork,3,False)",    "(Prague,0,False)",  "(Athens,0,False)",
                                   "(Casablanca,0,False)", "(London,0,False)",  "(Free,0,False)"};

}  // namespace

TournamentRivals::TournamentRivals(std::string table, int64_t startSeconds, int64_t endSeconds)
    : _table(std::move(table)), _start(startSeconds), _end(endSeconds) {}

uint64_t TournamentRivals::Draw(int rival, int what) const {
  const std::string digest = Crypto::Sha256(Format("{0}/{1}/{2}", _table, rival, what));
  uint64_t value = 0;
  for (size_t i = 0; i < 8; ++i) value = value << 8 | static_cast<unsigned char>(digest[i]);
  return value;
}

std::vector<TournamentRivals::Rival> TournamentRivals::At(int64_t nowSeconds, int seats) const {
  std::vector<Rival> rivals;
  const int64_t until = std::min(nowSeconds, _end);
  for (int i = 0; i < std::min(seats, MaxRivals); ++i) {
    // A few are there from the start; the rest come one by one over the first day.
    const int64_t joins = _start + (i < 3 ? 0 : (i - 2) * static_cast<int64_t>(10 * 60 + Draw(i, 0) % (110 * 60)));
    if (joins > until) break;
    // Some play every half hour, some twice a day; some stop after a handful of levels.
    const int64_t interval = 40 * 60 + static_cast<int64_t>(Draw(i, 1) % (12 * 60 * 60));
    const int64_t maxLevels = 2 + static_cast<int64_t>(Draw(i, 2) % 30);
    const int points = 8 + static_cast<int>(Draw(i, 3) % 22);
    const int64_t levels = std::min(maxLevels, (until - joins) / interval);
    int score = 0;
    for (int64_t level = 0; level < levels; ++level) score += points + static_cast<int>(Draw(i, 100 + level) % 9);
    // Stepping by a number prime to the count keeps first names apart within a table.
    const uint64_t first = (Draw(0, 4) + static_cast<uint64_t>(i) * 5) % FirstNameCount;
    rivals.push_back(
        {Format("rival-{0}-{1}:rave", Draw(i, 5) % 1'000'000'000, i),
         Format("stdname_{0}_{1}|{2}", first, Draw(i, 7) % LastNameCount, Avatars[Draw(i, 6) % std::size(Avatars)]),
         score});
  }
  return rivals;
}
