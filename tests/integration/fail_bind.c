/* Preloaded into the shell by a test: every bind fails with EADDRINUSE. */
#define _GNU_SOURCE
#include <errno.h>
#include <sys/socket.h>

int bind(int fd, const struct sockaddr* address, socklen_t length) {
    (void)fd;
    (void)address;
    (void)length;
    errno = EADDRINUSE;
    return -1;
}
