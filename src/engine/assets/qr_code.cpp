/*
 * Lets ZXing look for a QR code directly in the bitmap's memory, without a copy, and answers with
 * its text or nothing.
 */
#include "engine/assets/qr_code.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace engine {

std::optional<std::string> read_qr_code(const Bitmap& picture) {
    if (picture.empty()) return std::nullopt;
    // Starts at the top row, the last in memory, and steps backwards; otherwise the picture would
    // be seen mirrored.
    const ZXing::ImageView top_down(picture.row(picture.height() - 1), picture.width(), picture.height(),
                                    ZXing::ImageFormat::RGBX, -static_cast<int>(picture.row_bytes()));
    const auto code = ZXing::ReadBarcode(top_down, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    return code.isValid() ? std::optional(code.text()) : std::nullopt;
}

}  // namespace engine
