// How much memory a download takes: it streams to disk, so a large file should cost no more than a small one.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <utility>

#include "bench/tools.h"
#include "engine/base/strings.h"
#include "services/cache/large_file_download_manager.h"

namespace pellora::bench {
namespace {

constexpr std::int64_t megabyte = 1 << 20;

/// Answers every GET of "/N" with N zero bytes, streamed, on a loopback port of its own.
class ZeroServer {
public:
    ZeroServer() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The address leaves its port at zero, so bind lets the system pick a free one. size goes
        // in as the room for the address and getsockname writes the real length back into it,
        // which is why it can't be const.
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("no loopback port");
        }
        port_ = ntohs(address.sin_port);
        // The thread starts last, when the socket already listens, so a constructor that throws
        // leaves no thread to join.
        thread_ = std::thread([this] { serve(); });
    }
    ~ZeroServer() {
        // This wakes the thread from accept, which then fails and ends its loop. The descriptor is
        // closed only after the join, so the thread never uses a number that has been given away
        // again.
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }

    std::string url(std::int64_t bytes) const { return concat("http://127.0.0.1:", port_, "/", bytes); }

private:
    void serve() const {
        for (int client; (client = accept(listener_, nullptr, nullptr)) >= 0; close(client)) {
            std::string request(4096, '\0');
            if (read(client, request.data(), request.size()) <= 0) continue;
            // "GET /67108864 HTTP/1.1" is read from its sixth character, and the number ends at
            // the space: 67108864.
            const std::int64_t bytes = std::atoll(request.c_str() + std::string_view("GET /").size());
            const std::string head =
                concat("HTTP/1.1 200 OK\r\nContent-Length: ", bytes, "\r\nConnection: close\r\n\r\n");
            // The server shares the process whose memory is measured, so one small block is sent
            // over and over whatever the size asked for.
            const std::string chunk(64 * 1024, '\0');
            std::int64_t left = bytes;
            // The header goes first, then pieces of the block, the last cut to what is left. After
            // a short send the block starts afresh, which changes nothing as its bytes are all
            // alike.
            for (std::string_view part = head; left > 0; part = std::string_view(chunk).substr(0, left)) {
                // Without the flag, a client that hangs up would end the whole process with
                // SIGPIPE.
                const auto sent = send(client, part.data(), part.size(), MSG_NOSIGNAL);
                if (sent <= 0) break;
                if (part.data() != head.data()) left -= sent;
            }
        }
    }

    int listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

void download(const Display&) {
    PackageBuilder project;
    add_picture_scene(project, "picture", panorama_jpeg(1024));
    Player player(project);
    const ZeroServer server;
    LargeFileDownloadManager downloader;

    const auto peak_megabytes_of = [&](std::int64_t bytes) {
        const auto file = scratch() / "download.bin";
        reset_peak_resident();
        std::optional<DownloadEvent> end;
        downloader.start({{server.url(bytes), file}}, {[&](const DownloadEvent& event) { end = event; }, {}});
        player.run_until([&] { return end.has_value(); });
        const double peak = peak_resident_megabytes();
        // The size on disk is checked too, since a cut-off file would make the peak meaningless.
        const bool whole =
            end->status == FileDownloadStatus::COMPLETED && std::cmp_equal(std::filesystem::file_size(file), bytes);
        std::filesystem::remove(file);
        if (!whole) throw std::runtime_error("the download did not arrive whole: " + end->error);
        return peak;
    };
    // This result is dropped: memory that is taken once, on the first download, would otherwise
    // count for the small file alone.
    peak_megabytes_of(64 * megabyte);
    const double small = peak_megabytes_of(64 * megabyte), large = peak_megabytes_of(1024 * megabyte);
    report("peak memory while 1 GB downloads", format_fixed(large, 0) + " MB",
           "64 MB: " + format_fixed(small, 0) + " MB", "within 5 %", large <= 1.05 * small);
}

}  // namespace pellora::bench
