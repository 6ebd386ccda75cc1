#include "FakeKelvarisService.h"

#include "FileNames.h"
#include "IniFiles.h"

#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

#include <mutex>

namespace {

struct TParsedElement {
    QString Name, Namespace, Text;
    std::vector<TParsedElement> Children;
};

// The outline of an element and whether its whole subtree is in `ns`.
QString outline(const TParsedElement &e, const QString &ns, bool &oneNamespace)
{
    if (e.Namespace != ns)
        oneNamespace = false;
    if (e.Children.empty())
        return e.Name + QLatin1Char('=') + e.Text;
    QStringList parts;
    for (const TParsedElement &c : e.Children)
        parts << outline(c, ns, oneNamespace);
    return e.Name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Fills the request's operation, namespace and outline from its SOAP body.
void describe(FakeKelvarisService::Request &request)
{
    QXmlStreamReader r(request.Body);
    TParsedElement root;
    std::vector<TParsedElement *> open;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            TParsedElement *e = open.empty() ? &root : &open.back()->Children.emplace_back();
            e->Name = r.name().toString();
            e->Namespace = r.namespaceUri().toString();
            open.push_back(e);
        } else if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty()) {
            open.back()->Text += r.text();
        }
    }
    if (r.hasError() || root.Name != QLatin1String("Envelope") || root.Children.empty() ||
        root.Children.front().Name != QLatin1String("Body") || root.Children.front().Children.empty())
        return;
    const TParsedElement &op = root.Children.front().Children.front();
    request.Operation = op.Name;
    request.Namespace = op.Namespace;
    request.OneNamespace = true;
    request.Outline = outline(op, op.Namespace, request.OneNamespace);
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

struct FakeKelvarisService::Server {
    QThread Thread;
    QObject *Context = nullptr; // lives in Thread; owns the listener and the sockets
    quint16 Port = 0;

    mutable std::mutex Mutex;
    QHash<QString, Answer> Answers;
    std::vector<Request> Requests;

    void start()
    {
        Context = new QObject;
        Context->moveToThread(&Thread);
        Thread.start();
        QMetaObject::invokeMethod(
            Context,
            [this] {
                auto *listener = new QTcpServer(Context);
                listener->listen(QHostAddress::LocalHost, 0);
                Port = listener->serverPort();
                QObject::connect(listener, &QTcpServer::newConnection, listener, [this, listener] {
                    while (QTcpSocket *s = listener->nextPendingConnection())
                        serve(s);
                });
            },
            Qt::BlockingQueuedConnection);
    }

    void stop()
    {
        QObject::connect(&Thread, &QThread::finished, Context, &QObject::deleteLater);
        Thread.quit();
        Thread.wait();
    }

    void serve(QTcpSocket *s)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            if (std::optional<Request> request = takeRequest(*buffer))
                answer(s, *request);
        });
    }

    // A whole request, once its headers and Content-Length bytes are in.
    static std::optional<Request> takeRequest(QByteArray &buffer)
    {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return std::nullopt;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request r;
        const QList<QByteArray> first = lines.front().trimmed().split(' ');
        r.Method = first.value(0);
        r.Path = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "soapaction")
                r.SoapAction = value;
            else if (name == "content-type")
                r.ContentType = value;
        }
        if (buffer.size() < headEnd + 4 + length)
            return std::nullopt;
        r.Body = buffer.mid(headEnd + 4, length);
        buffer.clear();
        describe(r);
        return r;
    }

    void answer(QTcpSocket *s, const Request &request)
    {
        Answer a;
        {
            std::lock_guard lock(Mutex);
            Requests.push_back(request);
            a = Answers.value(request.Operation, Answer{200, RecordedAnswer(request.Operation), 0});
        }
        if (a.Body.isEmpty() && a.Status == 200)
            a = {500, "no recorded answer for " + request.Operation.toUtf8(), 0};
        const auto send = [s, a] {
            s->write("HTTP/1.1 " + QByteArray::number(a.Status) + ' ' + reasonPhrase(a.Status) +
                     "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(a.Body.size()) + "\r\nConnection: close\r\n\r\n" + a.Body);
            s->disconnectFromHost();
        };
        if (a.DelayMs > 0)
            QTimer::singleShot(a.DelayMs, s, send);
        else
            send();
    }
};

FakeKelvarisService::FakeKelvarisService() : server_(std::make_unique<Server>())
{
    server_->start();
}

FakeKelvarisService::~FakeKelvarisService()
{
    server_->stop();
    if (!usedAsCentral_)
        return;
    TIniFile ini(ProgramPath(QStringLiteral("Tovek.ini")));
    if (savedServerSetting_)
        ini.WriteString(QStringLiteral("KELVARIS"), QStringLiteral("Server"), *savedServerSetting_);
    else
        ini.DeleteKey(QStringLiteral("KELVARIS"), QStringLiteral("Server"));
}

QString FakeKelvarisService::ServerAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->Port);
}

QString FakeKelvarisService::Url() const
{
    return ServerAddress() + QStringLiteral("/kelvaris.asmx");
}

void FakeKelvarisService::SetAnswer(const QString &operation, const Answer &answer)
{
    std::lock_guard lock(server_->Mutex);
    server_->Answers.insert(operation, answer);
}

std::vector<FakeKelvarisService::Request> FakeKelvarisService::Requests() const
{
    std::lock_guard lock(server_->Mutex);
    return server_->Requests;
}

void FakeKelvarisService::UseAsCentralService()
{
    const QString path = ProgramPath(QStringLiteral("Tovek.ini"));
    TIniFile ini(path);
    if (!usedAsCentral_) {
        usedAsCentral_ = true;
        if (ini.ValueExists(QStringLiteral("KELVARIS"), QStringLiteral("Server")))
            savedServerSetting_ = ini.ReadString(QStringLiteral("KELVARIS"), QStringLiteral("Server"), QString());
    }
    ini.WriteString(QStringLiteral("KELVARIS"), QStringLiteral("Server"), ServerAddress());
}

QByteArray FakeKelvarisService::RecordedAnswer(const QString &operation)
{
    QFile f(QStringLiteral(TOVEK_SOURCE_DIR "/tests/core/data/soap/") + operation + QStringLiteral(".xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
