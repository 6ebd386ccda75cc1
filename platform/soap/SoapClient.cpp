#include "SoapClient.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

const QString EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString InstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// No message of ours nests this deep; a deeper answer is hostile or broken.
constexpr int MaxDepth = 64;

// XML 1.0 cannot carry control characters other than tab and line breaks, nor
// unpaired surrogates; they are dropped, as the writer would otherwise give up
// and leave a broken request.  They are invisible in any text we send.
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') &&
                   c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            out += c;
        }
    }
    return out;
}

void writeElement(QXmlStreamWriter &w, const TSoapElement &e)
{
    w.writeStartElement(e.Name);
    if (!e.Text.isEmpty())
        w.writeCharacters(xmlText(e.Text));
    for (const TSoapElement &c : e.Children)
        writeElement(w, c);
    w.writeEndElement();
}

QByteArray requestText(const QString &ns, const TSoapElement &request)
{
    QByteArray text;
    QXmlStreamWriter w(&text);
    w.writeStartDocument();
    w.writeNamespace(EnvelopeNs, QStringLiteral("soap"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(EnvelopeNs, QStringLiteral("Body"));
    // The operation element declares the service's namespace as the default,
    // so that every parameter element below it is qualified by it.
    w.writeStartElement(request.Name);
    w.writeDefaultNamespace(ns);
    for (const TSoapElement &c : request.Children)
        writeElement(w, c);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

struct TParsed {
    TSoapElement Root;
    QString RootNs;
    QString Error; // empty when the document was read to its end
};

// The whole document as a tree, built without recursion.  The reader itself
// refuses anything that is not one well-formed element.
TParsed parseTree(const QByteArray &xml)
{
    TParsed p;
    QXmlStreamReader r(xml);
    std::vector<TSoapElement *> open;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            p.Error = QStringLiteral("yanıtta DTD var");
            return p;
        case QXmlStreamReader::EntityReference:
            p.Error = QStringLiteral("yanıtta tanımsız varlık başvurusu var");
            return p;
        case QXmlStreamReader::StartElement: {
            if (open.size() >= MaxDepth) {
                p.Error = QStringLiteral("yanıt çok derin iç içe");
                return p;
            }
            if (open.empty())
                p.RootNs = r.namespaceUri().toString();
            TSoapElement *e = open.empty() ? &p.Root : &open.back()->Children.emplace_back();
            e->Name = r.name().toString();
            e->Nil = r.attributes().value(InstanceNs, QStringLiteral("nil")) == QLatin1String("true");
            open.push_back(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->Text += r.text();
            break;
        default: // declaration, comments, processing instructions
            break;
        }
    }
    if (r.hasError())
        p.Error = r.errorString();
    return p;
}

QString faultText(const TSoapElement &fault, const char *name)
{
    const TSoapElement *e = fault.Child(QLatin1String(name));
    return e ? e->Text.trimmed() : QString();
}

// The first element of the body; a fault is thrown.  A non-2xx status is a
// fault when the answer carries one, else an HTTP error.
TSoapElement parseAnswer(const QByteArray &answer, int httpStatus)
{
    const bool ok = httpStatus >= 200 && httpStatus < 300;
    const auto httpError = [&] {
        return ESoapError(ESoapError::Kind::Http, QStringLiteral("Sunucu HTTP %1 hatası verdi").arg(httpStatus),
                          httpStatus);
    };
    const auto malformed = [&](const QString &why) {
        return ok ? ESoapError(ESoapError::Kind::Malformed, QStringLiteral("Sunucunun yanıtı okunamadı: %1").arg(why),
                               httpStatus)
                  : httpError();
    };

    TParsed p = parseTree(answer);
    if (!p.Error.isEmpty())
        throw malformed(p.Error);
    if (p.Root.Name != QLatin1String("Envelope") || p.RootNs != EnvelopeNs)
        throw malformed(QStringLiteral("SOAP 1.1 zarfı değil"));
    const auto body = std::find_if(p.Root.Children.begin(), p.Root.Children.end(),
                                   [](const TSoapElement &e) { return e.Name == QLatin1String("Body"); });
    if (body == p.Root.Children.end() || body->Children.empty())
        throw malformed(QStringLiteral("yanıtın gövdesi boş"));
    TSoapElement first = std::move(body->Children.front());
    if (first.Name == QLatin1String("Fault")) {
        const QString text = faultText(first, "faultstring");
        throw ESoapError(ESoapError::Kind::Fault, text.isEmpty() ? QStringLiteral("Sunucu SOAP hatası verdi") : text,
                         httpStatus, faultText(first, "faultcode"));
    }
    if (!ok)
        throw httpError();
    return first;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TReceived {
    QByteArray Data;
    qint64 Max = 0;
    bool TooLarge = false;
};

size_t receive(char *ptr, size_t size, size_t count, void *user)
{
    auto *r = static_cast<TReceived *>(user);
    const size_t n = size * count;
    if (r->Data.size() + qint64(n) > r->Max) {
        r->TooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    r->Data.append(ptr, qsizetype(n));
    return n;
}

struct TCurlDeleter {
    void operator()(CURL *h) const { curl_easy_cleanup(h); }
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

} // namespace

TSoapElement &TSoapElement::Add(const QString &name, const QString &text)
{
    TSoapElement &e = Children.emplace_back();
    e.Name = name;
    e.Text = text;
    return e;
}

const TSoapElement *TSoapElement::Child(const QString &name) const
{
    for (const TSoapElement &c : Children)
        if (c.Name == name)
            return &c;
    return nullptr;
}

ESoapError::ESoapError(Kind kind, const QString &message, int httpStatus, const QString &faultCode)
    : std::runtime_error(message.toStdString()), kind_(kind), httpStatus_(httpStatus), faultCode_(faultCode)
{
}

TSoapElement SoapCall(const TSoapEndpoint &endpoint, const TSoapElement &request)
{
    initCurlOnce();
    std::unique_ptr<CURL, TCurlDeleter> h(curl_easy_init());
    if (!h)
        throw ESoapError(ESoapError::Kind::Transport, QStringLiteral("HTTP istemcisi oluşturulamadı"));

    const QByteArray body = requestText(endpoint.Namespace, request);
    const QByteArray url = endpoint.Url.toUtf8();
    const QByteArray action = "SOAPAction: \"" + (endpoint.Namespace + request.Name).toUtf8() + '"';
    // "Expect:" keeps libcurl from waiting for a "100 Continue" before large bodies.
    std::unique_ptr<curl_slist, TCurlDeleter> headers;
    for (const char *line : {"Content-Type: text/xml; charset=utf-8", action.constData(), "Expect:"}) {
        curl_slist *longer = curl_slist_append(headers.get(), line);
        if (!longer)
            throw ESoapError(ESoapError::Kind::Transport, QStringLiteral("HTTP istemcisi oluşturulamadı"));
        (void)headers.release();
        headers.reset(longer);
    }

    TReceived received;
    received.Max = endpoint.MaxAnswerBytes;
    char error[CURL_ERROR_SIZE] = {};
    CURL *c = h.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(endpoint.ConnectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(endpoint.TimeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OPERATION_TIMEDOUT)
        throw ESoapError(ESoapError::Kind::Timeout, QStringLiteral("Sunucu zamanında yanıt vermedi"));
    if (received.TooLarge)
        throw ESoapError(ESoapError::Kind::Malformed, QStringLiteral("Sunucunun yanıtı çok büyük"));
    if (rc != CURLE_OK)
        throw ESoapError(ESoapError::Kind::Transport,
                         QStringLiteral("Sunucuya bağlanılamadı: %1")
                             .arg(QString::fromUtf8(error[0] ? error : curl_easy_strerror(rc))));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    return parseAnswer(received.Data, int(status));
}
