/*
 * Keeps each document as one file and reports failures as text instead of throwing them. read
 * tells a missing document from an unreadable one; write goes through a temporary file, and its
 * steps (fill, flush, close, rename, flush the folder) must stay in that order for a crash to
 * leave a whole document.
 */
#include "platform/desktop/folder_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/desktop/io_error.h"

namespace {

// Closes the descriptor it holds when it goes.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Writes the whole of `text`, however many calls it takes; false with errno set when it cannot.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, and failed() builds its message from errno.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

eng::Storage::Read FolderStorage::read(const std::string& name) {
    Read result;
    Descriptor file{::open(where(name).c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        // No document, or no folder for one (a file in its place): nothing was kept there.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.state = Read::State::Failed;
        result.reason = "cannot be read: " + ioReason(errno);
        return result;
    }
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.state = Read::State::Failed;
            result.reason = "cannot be read: " + ioReason(errno);
            // A failed read hands back no text, so half a document cannot pass for a whole one.
            result.text.clear();
            return result;
        }
        if (n == 0) break;
        result.text.append(buffer.data(), static_cast<std::size_t>(n));
        // Tested after each piece of up to 64 KiB, so an endless file stops soon after the limit;
        // a document of exactly 1048576 bytes still passes.
        if (result.text.size() > kLargest) {
            result.state = Read::State::Failed;
            result.reason = "is larger than " + std::to_string(kLargest) + " bytes";
            result.text.clear();
            return result;
        }
    }
    result.state = Read::State::Found;
    return result;
}

std::string FolderStorage::write(const std::string& name, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return "cannot make the folder " + folder_.string() + ": " + ec.message();
    const std::string target = where(name);
    std::string temporary = (folder_ / ("." + name + ".XXXXXX")).string();
    // mkstemp writes the name it chose over the X's, so `temporary` is the real path from here on.
    // It lies in the same folder as the target because rename cannot cross file systems.
    Descriptor file{::mkstemp(temporary.data())};
    if (file.fd < 0) return "cannot write in " + folder_.string() + ": " + ioReason(errno);
    const auto failed = [&](const std::string& what) {
        // The reason is taken before unlink, which may change errno.
        const std::string reason = what + ": " + ioReason(errno);
        ::unlink(temporary.c_str());
        return reason;
    };
    // mkstemp creates the file with mode 0600, hence the fchmod. The fsync comes before the
    // rename, or a crash could leave the new name on unwritten data.
    if (::fchmod(file.fd, 0644) != 0 || !writeAll(file.fd, text) || ::fsync(file.fd) != 0)
        return failed("cannot write " + temporary);
    const int fd = file.fd;
    // Taken from the guard first, so the descriptor is not closed twice; closing by hand lets a
    // late write error count as a failure.
    file.fd = -1;
    if (::close(fd) != 0) return failed("cannot write " + temporary);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return failed("cannot replace " + target);
    // The rename itself reaches the disk with the folder's entry.
    Descriptor folder{::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // The document is already replaced here, so a folder that cannot be flushed is not reported as
    // a failed write.
    if (folder.fd >= 0) ::fsync(folder.fd);
    return "";
}

std::optional<std::filesystem::path> userDataFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (config && *config == '/') return std::filesystem::path(config) / "orvikit";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "orvikit";
    return std::nullopt;
}
