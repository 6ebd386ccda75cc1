// Lost replies: the server ran a statement (or committed it) and its answer
// never reached the program.  A small proxy on 127.0.0.1 stands between the
// layer's connection and the test server; armed with a statement, it forwards
// that statement, swallows the server's answer and drops both sides, as a
// broken network would.  The retry that the failure form makes must then
// leave every change applied exactly once with exactly one journal row.
#include "Database.h"
#include "Recovery.h"
#include "TestDatabase.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Forwards MariaDB connections to the test server; drops one answer when armed.
class TDroppingProxy {
  public:
    explicit TDroppingProxy(int serverPort) : serverPort_(serverPort)
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
            ::listen(listen_, 8) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr *>(&a), &len) != 0 ||
            ::pipe(stop_) != 0)
            throw std::runtime_error("proxy: no socket");
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~TDroppingProxy()
    {
        const char c = 0;
        (void)!::write(stop_[1], &c, 1);
        thread_.join();
        for (const Pair &p : pairs_) {
            ::close(p.client);
            ::close(p.server);
        }
        ::close(listen_);
        ::close(stop_[0]);
        ::close(stop_[1]);
    }
    int Port() const { return port_; }

    // The next statement holding `trigger` runs; the answer to it, or with
    // `atCommit` the answer to the COMMIT that follows it, is dropped.
    void Arm(const QByteArray &trigger, bool atCommit)
    {
        std::lock_guard lock(mutex_);
        trigger_ = trigger.toLower();
        atCommit_ = atCommit;
        dropped_ = false;
    }
    bool Dropped() const { return dropped_; }

  private:
    struct Pair {
        int client;
        int server;
        QByteArray fromClient; // bytes of a client packet not yet complete
        bool seenTrigger = false;
        bool dropAnswer = false;
    };

    static bool forward(int from, int to, QByteArray *copy)
    {
        char buf[65536];
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n <= 0)
            return false;
        if (copy)
            copy->append(buf, n);
        return to < 0 || ::write(to, buf, size_t(n)) == n;
    }

    // Looks at the client's complete packets: a COM_QUERY holding the
    // trigger arms the pair.
    void inspect(Pair &p)
    {
        std::lock_guard lock(mutex_);
        while (p.fromClient.size() >= 4) {
            const auto *h = reinterpret_cast<const unsigned char *>(p.fromClient.constData());
            const int len = h[0] | (h[1] << 8) | (h[2] << 16);
            if (p.fromClient.size() < 4 + len)
                return;
            const QByteArray payload = p.fromClient.mid(4, len);
            p.fromClient.remove(0, 4 + len);
            if (trigger_.isEmpty() || payload.isEmpty() || payload[0] != 0x03)
                continue;
            const QByteArray query = payload.mid(1).toLower();
            if (!p.seenTrigger && query.contains(trigger_)) {
                p.seenTrigger = true;
                p.dropAnswer = !atCommit_;
            } else if (p.seenTrigger && atCommit_ && query.trimmed() == "commit") {
                p.dropAnswer = true;
            }
        }
    }

    void run()
    {
        for (;;) {
            std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
            for (const Pair &p : pairs_) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0)
                return;
            if (fds[0].revents)
                return;
            if (fds[1].revents & POLLIN)
                accept();
            for (size_t i = 0; i < pairs_.size(); ++i) {
                Pair &p = pairs_[i];
                const short fromClient = fds[2 + 2 * i].revents, fromServer = fds[3 + 2 * i].revents;
                bool open = true;
                if (fromClient) {
                    open = forward(p.client, p.server, &p.fromClient);
                    inspect(p);
                }
                if (open && fromServer) {
                    if (p.dropAnswer) {
                        // The server answered: the statement ran.  Nobody hears it.
                        forward(p.server, -1, nullptr);
                        dropped_ = true;
                        {
                            std::lock_guard lock(mutex_);
                            trigger_.clear();
                        }
                        open = false;
                    } else {
                        open = forward(p.server, p.client, nullptr);
                    }
                }
                if (!open) {
                    ::close(p.client);
                    ::close(p.server);
                    pairs_[i].client = -1;
                }
            }
            std::erase_if(pairs_, [](const Pair &p) { return p.client < 0; });
        }
    }

    void accept()
    {
        const int client = ::accept(listen_, nullptr, nullptr);
        if (client < 0)
            return;
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(serverPort_));
        if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(client);
            if (server >= 0)
                ::close(server);
            return;
        }
        pairs_.push_back({client, server, {}});
    }

    int serverPort_;
    int port_ = 0;
    int listen_ = -1;
    int stop_[2] = {-1, -1};
    std::thread thread_;
    std::vector<Pair> pairs_;
    std::mutex mutex_;
    QByteArray trigger_;
    bool atCommit_ = false;
    std::atomic<bool> dropped_ = false;
};

class LostReply : public DatabaseTest {
  protected:
    static void SetUpTestSuite()
    {
        DatabaseTest::SetUpTestSuite();
        CreateJournalTable();
    }

    // A fresh table and journal, and the layer's connection through a new proxy.
    void prepare()
    {
        connectDirectly();
        Exec("DROP TABLE IF EXISTS SAYAC");
        Exec("CREATE TABLE SAYAC (ID INT NOT NULL PRIMARY KEY, X INT) ENGINE=InnoDB");
        Exec("INSERT INTO SAYAC VALUES (1, 0), (3, 0)");
        Exec("DELETE FROM SQL_LOG");
        const auto params = TestServerParams();
        proxy_ = std::make_unique<TDroppingProxy>(params.host.section(QLatin1Char(':'), 1).toInt());
        InitDBConnection(QStringLiteral("127.0.0.1:%1").arg(proxy_->Port()), DatabaseName(), params.user,
                         params.password);
        ASSERT_TRUE(ConnectDatabase());
        failures_ = failedRetries_ = 0;
        // What the failure form does: repeat; a retry that fails again would
        // leave the form waiting, which the test counts.
        SetDatabaseFailureHandler([this](const QString &operation, const QString &statement, const EDatabaseError &) {
            ++failures_;
            if (!RepeatFailedOperation(operation, statement))
                ++failedRetries_;
        });
    }

    void TearDown() override { connectDirectly(); }

    void connectDirectly()
    {
        SetDatabaseFailureHandler({});
        const auto params = TestServerParams();
        InitDBConnection(params.host, DatabaseName(), params.user, params.password);
        ASSERT_TRUE(ConnectDatabase());
        proxy_.reset();
    }

    std::unique_ptr<TDroppingProxy> proxy_;
    int failures_ = 0;
    int failedRetries_ = 0;
};

} // namespace

TEST_F(LostReply, EveryStatementOnceAfterItsAnswerWasLost)
{
    const QString insert = "INSERT INTO SAYAC (ID, X) VALUES (2, 0)";
    const QString update = "UPDATE SAYAC SET X = X + 1 WHERE ID = 1";
    const QString remove = "DELETE FROM SAYAC WHERE ID = 3";
    struct Case {
        const char *name;
        QString statement;
        QByteArray trigger; // what the proxy waits for
        const char *rows;   // SAYAC afterwards
    };
    const Case cases[] = {
        {"insert", insert, "insert into sayac", "1:0 2:0 3:0"},
        {"update X = X + 1", update, "update sayac", "1:1 3:0"},
        {"delete", remove, "delete from sayac", "1:0"},
        {"the journal insert", update, "insert into sql_log", "1:1 3:0"},
    };
    for (const Case &c : cases) {
        for (const bool atCommit : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (atCommit ? ", answer to the commit lost" : ", answer lost"));
            prepare();
            proxy_->Arm(c.trigger, atCommit);
            SQLGonder(c.statement);
            EXPECT_TRUE(proxy_->Dropped());
            EXPECT_EQ(failures_, 1);
            EXPECT_EQ(failedRetries_, 0);
            EXPECT_EQ(Scalar("SELECT GROUP_CONCAT(CONCAT(ID, ':', X) ORDER BY ID SEPARATOR ' ') FROM SAYAC"),
                      QString::fromLatin1(c.rows));
            EXPECT_EQ(Journal(), QStringList{c.statement});
        }
    }
}
