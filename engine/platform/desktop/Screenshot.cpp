/*
 * Reads the window's back buffer into memory and writes such pixels out as a PNG. Both functions
 * use tightly packed RGBA rows, top first, so a capture can go straight to WritePng with the same
 * width and height.
 */
#include "engine/platform/desktop/Screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace engine::platform {

void CaptureFramebuffer(int width, int height, std::vector<std::uint8_t>& rgba) {
  const size_t row = static_cast<size_t>(width) * 4;
  rgba.resize(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // A buffer swap leaves the back buffer undefined, so the capture has to come after drawing and
  // before the swap.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL hands the rows bottom first; images are stored top first.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)),
                     rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)));
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no see-through pixels
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
  // Cleared so that a failure below cannot report a stale error from an earlier call.
  errno = 0;
  // A buffer that is too short is refused here, as the PNG writer would read past its end.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    if (error) *error = "screenshot " + path + ": no image to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    if (error)
      *error = "screenshot " + path + ": cannot write the file" +
               (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    return false;
  }
  return true;
}

}  // namespace engine::platform
