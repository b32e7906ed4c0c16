#pragma once

#include <string>

class Bitmap;

/// The JPEG file's bytes of a picture, laid over black; empty for an empty picture. Quality runs from 1 to 100.
std::string EncodeJpeg(const Bitmap& picture, int quality = 85);
