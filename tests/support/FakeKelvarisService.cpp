/*
 * Runs a local HTTP server that plays a SOAP service for tests. Each request is reduced to its
 * method, path, headers, body and an outline of its SOAP operation, then recorded under a mutex.
 * It is answered with the answer set for that operation, otherwise with a recorded XML file from
 * the source tree, and with 500 when neither gives a body. UseAsCentralService points the program
 * ini's Server key at this server and remembers the earlier value, which the destructor restores
 * or deletes after stopping the server.
 */
#include "FakeKelvarisService.h"

#include "FileNames.h"
#include "IniFiles.h"
#include "LocalTcpServer.h"

#include <QFile>
#include <QHash>
#include <QTcpSocket>
#include <QXmlStreamReader>

#include <mutex>

namespace {

// One element read from the body, with its accumulated text and its child elements.
struct TParsedElement {
    QString Name, Namespace, Text;
    std::vector<TParsedElement> Children;
};

// The outline of an element and whether its whole subtree is in `ns`.
QString outline(const TParsedElement &e, const QString &ns, bool &oneNamespace)
{
    if (e.Namespace != ns)
        oneNamespace = false;
    // Leaves print as name=text and other elements as name(child,child), so <Get><Id>5</Id></Get>
    // gives "Get(Id=5)"; text beside child elements is left out.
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
            // The first start element becomes the root; every later one is added as a child of the
            // innermost element still open.
            TParsedElement *e = open.empty() ? &root : &open.back()->Children.emplace_back();
            e->Name = r.name().toString();
            e->Namespace = r.namespaceUri().toString();
            open.push_back(e);
        } else if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty()) {
            // Character data may arrive in several pieces, so it is appended.
            open.back()->Text += r.text();
        }
    }
    // A body that is not well-formed or lacks Envelope, Body or an operation leaves Operation
    // empty, and the request is then answered under the empty operation name.
    if (r.hasError() || root.Name != QLatin1String("Envelope") || root.Children.empty() ||
        root.Children.front().Name != QLatin1String("Body") || root.Children.front().Children.empty())
        return;
    const TParsedElement &op = root.Children.front().Children.front();
    request.Operation = op.Name;
    request.Namespace = op.Namespace;
    // OneNamespace starts true, and outline clears it if any element in the operation's subtree
    // has a different namespace.
    request.OneNamespace = true;
    request.Outline = outline(op, op.Namespace, request.OneNamespace);
}

} // namespace

struct FakeKelvarisService::Server {
    mutable std::mutex Mutex;
    QHash<QString, Answer> Answers;
    std::vector<Request> Requests;
    TLocalTcpServer Listener{HttpRequestHandler([this](QTcpSocket *s, const THttpRequest &http) {
        Request request;
        request.Method = http.Method;
        request.Path = http.Path;
        // Headers are looked up by lower-case names.
        request.SoapAction = http.Header("soapaction");
        request.ContentType = http.Header("content-type");
        request.Body = http.Body;
        describe(request);
        answer(s, request);
    })};

    void answer(QTcpSocket *s, const Request &request)
    {
        // The lock covers only recording and lookup, and the answer is sent after it is released.
        // Without a set answer the default is status 200 with the recorded file and no delay.
        Answer a;
        {
            std::lock_guard lock(Mutex);
            Requests.push_back(request);
            a = Answers.value(request.Operation, Answer{200, RecordedAnswer(request.Operation), 0});
        }
        // A 200 with an empty body, whether from a missing file or a set answer without a body,
        // becomes a 500 naming the operation.
        if (a.Body.isEmpty() && a.Status == 200)
            a = {500, "no recorded answer for " + request.Operation.toUtf8(), 0};
        // The socket pointer and the answer are captured by value for the write that SendAfter
        // performs after DelayMs.
        SendAfter(s, a.DelayMs, [s, a] { WriteHttpAnswer(s, a.Status, "text/xml; charset=utf-8", a.Body); });
    }
};

FakeKelvarisService::FakeKelvarisService() : server_(std::make_unique<Server>()) {}

FakeKelvarisService::~FakeKelvarisService()
{
    // The server is stopped first, before the ini setting is put back.
    server_.reset();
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
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->Listener.Port());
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
    // Only the first call saves the earlier value, so repeated calls still restore the original
    // one.
    if (!usedAsCentral_) {
        usedAsCentral_ = true;
        if (ini.ValueExists(QStringLiteral("KELVARIS"), QStringLiteral("Server")))
            savedServerSetting_ = ini.ReadString(QStringLiteral("KELVARIS"), QStringLiteral("Server"), QString());
    }
    ini.WriteString(QStringLiteral("KELVARIS"), QStringLiteral("Server"), ServerAddress());
}

QByteArray FakeKelvarisService::RecordedAnswer(const QString &operation)
{
    // Recorded answers are read from tests/core/data/soap/<operation>.xml; a file that cannot be
    // opened gives an empty body.
    QFile f(QStringLiteral(TOVEK_SOURCE_DIR "/tests/core/data/soap/") + operation + QStringLiteral(".xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
