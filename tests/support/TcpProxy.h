#pragma once

#include <QString>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

/// A TCP relay on 127.0.0.1 between a client and a server, for outages that concern one
/// test only: cut() drops every relayed connection and turns new ones away until
/// restore(), as a server that went away would; stall() drops them too but takes new
/// ones and never answers them, as a host that stopped answering would. The shared
/// server itself never stops.
class TcpProxy
{
public:
    TcpProxy(QString targetHost, int targetPort);
    ~TcpProxy();
    TcpProxy(const TcpProxy &) = delete;
    TcpProxy &operator=(const TcpProxy &) = delete;

    bool start(); // listens on a free port
    int port() const { return m_port; }
    void cut();     // returns once every connection is closed
    void stall();   // the same, then new connections are held without an answer
    void restore(); // connections are relayed again (held ones are closed)

private:
    void run();
    void closeAll();

    QString m_host;
    int m_targetPort = 0;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<int> m_cutsAsked{0};
    std::atomic<int> m_cutsDone{0};
    std::vector<std::pair<int, int>> m_pairs; // client, server; the relay thread's only
    std::vector<int> m_held;                  // stalled clients; the relay thread's only
};
