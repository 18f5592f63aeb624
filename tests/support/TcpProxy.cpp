#include "support/TcpProxy.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int connectTo(const QString &host, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    ::inet_pton(AF_INET, host.toLatin1().constData(), &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Moves what is waiting on `from` to `to`; false at the end of the stream or an error.
bool relay(int from, int to)
{
    char buffer[65536];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(to, buffer + done, size_t(n - done));
        if (w <= 0)
            return false;
        done += w;
    }
    return true;
}

} // namespace

TcpProxy::TcpProxy(QString targetHost, int targetPort)
    : m_host(std::move(targetHost)), m_targetPort(targetPort)
{
}

TcpProxy::~TcpProxy()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    closeAll();
    if (m_listen >= 0)
        ::close(m_listen);
}

bool TcpProxy::start()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 64) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        return false;
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
    return true;
}

void TcpProxy::cut()
{
    m_cut = true;
    const int asked = ++m_cutsAsked;
    while (m_cutsDone < asked)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void TcpProxy::stall()
{
    m_stalled = true;
    cut();
}

void TcpProxy::restore()
{
    m_stalled = false;
    m_cut = false;
    const int asked = ++m_cutsAsked; // the held connections are closed too
    while (m_cutsDone < asked)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void TcpProxy::closeAll()
{
    for (const auto &[client, server] : m_pairs) {
        ::close(client);
        ::close(server);
    }
    m_pairs.clear();
    for (int client : m_held)
        ::close(client);
    m_held.clear();
}

void TcpProxy::run()
{
    while (!m_stop) {
        if (m_cutsDone < m_cutsAsked) {
            closeAll();
            m_cutsDone = m_cutsAsked.load();
        }
        std::vector<pollfd> fds;
        fds.push_back({m_listen, POLLIN, 0});
        for (const auto &[client, server] : m_pairs) {
            fds.push_back({client, POLLIN, 0});
            fds.push_back({server, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), 20) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 && !m_cut ? connectTo(m_host, m_targetPort) : -1;
            if (server >= 0)
                m_pairs.emplace_back(client, server);
            else if (client >= 0 && m_stalled)
                m_held.push_back(client); // taken, never answered
            else if (client >= 0)
                ::close(client); // turned away while cut
        }
        std::vector<std::pair<int, int>> alive;
        for (size_t i = 0; i < m_pairs.size() && 1 + 2 * i + 1 < fds.size(); ++i) {
            const auto [client, server] = m_pairs[i];
            bool ok = true;
            if (fds[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))
                ok = relay(client, server);
            if (ok && fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR))
                ok = relay(server, client);
            if (ok) {
                alive.emplace_back(client, server);
            } else {
                ::close(client);
                ::close(server);
            }
        }
        // Pairs accepted in this round were not polled yet.
        for (size_t i = (fds.size() - 1) / 2; i < m_pairs.size(); ++i)
            alive.push_back(m_pairs[i]);
        m_pairs = std::move(alive);
    }
}
