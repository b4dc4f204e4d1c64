/*
 * Reads outside files whole into memory. Reading by lines goes through the whole-content read,
 * which first checks that the path names a regular file, so the size cap and the failure results
 * are the same for both.
 */
#include "platform/Files.h"

#include <fstream>
#include <system_error>

namespace platform {

bool Files::isFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

std::optional<std::string> Files::readAll(const std::filesystem::path& file, std::size_t maxBytes) {
    if (!isFile(file)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Read up to one byte past the cap instead of trusting the size on disk, which may change under us.
    std::string content;
    char buffer[8192];
    // The last read usually comes up short and fails, yet gcount still holds its bytes; without
    // the second test the tail of the file would be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (content.size() > maxBytes) {
            return std::nullopt;
        }
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

std::optional<std::vector<std::string>> Files::readLines(const std::filesystem::path& file,
                                                         std::size_t maxBytes) {
    const std::optional<std::string> content = readAll(file, maxBytes);
    if (!content) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content->size()) {
        std::size_t end = content->find('\n', start);
        const std::size_t next = end == std::string::npos ? content->size() : end + 1;
        end = end == std::string::npos ? content->size() : end;
        // For "a\r\nb", end is 2 and next is 3, and end steps back to 1 to store "a". An empty
        // line skips the look-back, which at offset 0 would index before the text.
        if (end > start && (*content)[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(*content, start, end - start);
        start = next;
    }
    return lines;
}

} // namespace platform
