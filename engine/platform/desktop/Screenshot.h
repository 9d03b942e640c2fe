#pragma once
// Reading back what the renderer drew and writing it as a PNG (stb_image_write).

#include <cstdint>
#include <string>
#include <vector>

namespace engine::platform {

// The current framebuffer's pixels as RGBA rows from the top.
void CaptureFramebuffer(int width, int height, std::vector<std::uint8_t>& rgba);
// false (and *error names the file and the reason) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error);

}  // namespace engine::platform
