/*
 * Finds a free TCP port on the loopback address by letting the kernel choose: bind to port 0, then
 * ask getsockname which port it gave. The listener closes on return, so the port is not reserved
 * for the caller.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "webshell/platform.h"

namespace webshell::platform {
namespace {

struct Socket {
    int fd;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Callers return this before the Socket destructor runs close, so errno still belongs to the call
// that failed.
Error os_error() { return error(std::strerror(errno)); }

}  // namespace

Result<std::uint16_t> free_loopback_port() {
    Socket listener{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (listener.fd < 0) return os_error();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.fd, 1) != 0)
        return os_error();
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(listener.fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0)
        return os_error();
    if (bound.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

}  // namespace webshell::platform
