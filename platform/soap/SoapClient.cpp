/*
 * Builds SOAP 1.1 requests from element trees, posts them with libcurl and turns the answer back
 * into a tree or an ESoapError. SoapCall writes the envelope with requestText and hands it to a
 * TCurlTransfer. It then passes the raw answer and HTTP status to ParseSoapAnswer, and maps
 * transfer failures to error kinds. ParseSoapAnswer reads the text with parseTree, which builds
 * the whole tree without recursion and rejects DTDs, undefined entities and deep nesting. It then
 * checks the envelope, takes the body's first element and tells faults apart from HTTP errors.
 */
#include "SoapClient.h"

#include "CurlTransfer.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <curl/curl.h>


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
    // This prefix declaration comes before any element, so it lands on Envelope, and both Envelope
    // and Body carry the "soap" prefix.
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
    // Pointers to the open elements, from the root down. Only the last one's Children grows, and
    // none of its children is still open at that moment, so a reallocation of that vector leaves
    // no stale pointer here.
    std::vector<TSoapElement *> open;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        // With DTDs refused, no entity can be declared, so any reference other than the predefined
        // ones shows up as EntityReference and ends the read.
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
            // Only the exact value "true" counts as nil.
            e->Nil = r.attributes().value(InstanceNs, QStringLiteral("nil")) == QLatin1String("true");
            open.push_back(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root, such as trailing whitespace, is ignored. Inside an element
            // all text runs are joined, so <a>x<b/>y</a> gives a the text "xy", whitespace
            // included.
            if (!open.empty())
                open.back()->Text += r.text();
            break;
        default: // declaration, comments, processing instructions
            break;
        }
    }
    // Errors the reader finds on its own, such as a truncated or ill-formed text, are reported
    // here.
    if (r.hasError())
        p.Error = r.errorString();
    return p;
}

QString faultText(const TSoapElement &fault, const char *name)
{
    const TSoapElement *e = fault.Child(QLatin1String(name));
    return e ? e->Text.trimmed() : QString();
}

} // namespace

TSoapElement ParseSoapAnswer(const QByteArray &answer, int httpStatus)
{
    const bool ok = httpStatus >= 200 && httpStatus < 300;
    const auto httpError = [&] {
        return ESoapError(ESoapError::Kind::Http, QStringLiteral("Sunucu HTTP %1 hatası verdi").arg(httpStatus),
                          httpStatus);
    };
    // With a non-2xx status, unreadable text is reported as an HTTP error: a 502 carrying an HTML
    // page becomes "HTTP 502", not a malformed answer.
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
    // Body is found by its local name; only the first one counts, and its namespace is not
    // checked.
    const auto body = std::find_if(p.Root.Children.begin(), p.Root.Children.end(),
                                   [](const TSoapElement &e) { return e.Name == QLatin1String("Body"); });
    if (body == p.Root.Children.end() || body->Children.empty())
        throw malformed(QStringLiteral("yanıtın gövdesi boş"));
    TSoapElement first = std::move(body->Children.front());
    // Faults are tested before the status, so a fault sent with status 500 is thrown as Fault with
    // its faultstring and faultcode, not as Http.
    if (first.Name == QLatin1String("Fault")) {
        const QString text = faultText(first, "faultstring");
        throw ESoapError(ESoapError::Kind::Fault, text.isEmpty() ? QStringLiteral("Sunucu SOAP hatası verdi") : text,
                         httpStatus, faultText(first, "faultcode"));
    }
    if (!ok)
        throw httpError();
    return first;
}

TSoapElement &TSoapElement::Add(const QString &name, const QString &text)
{
    // The returned reference points into Children and can dangle after the next Add on the same
    // parent, because the vector may reallocate.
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
    const QByteArray body = requestText(endpoint.Namespace, request);
    const QByteArray url = endpoint.Url.toUtf8();
    // The namespace ends in "/", so namespace "ns/" and operation "Login" give the quoted action
    // "ns/Login".
    const QByteArray action = "SOAPAction: \"" + (endpoint.Namespace + request.Name).toUtf8() + '"';
    try {
        TCurlTransfer t("http,https", endpoint.ConnectTimeoutMs, endpoint.TimeoutMs, endpoint.MaxAnswerBytes);
        CURL *c = t.Handle();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl does not copy POSTFIELDS, so body must outlive Perform; as a local of this
        // function, it does.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        // "Expect:" keeps libcurl from waiting for a "100 Continue" before large bodies.
        curl_easy_setopt(c, CURLOPT_HTTPHEADER,
                         t.List({"Content-Type: text/xml; charset=utf-8", action, QByteArray("Expect:")}));
        t.Perform();
        // An ESoapError thrown by ParseSoapAnswer passes straight through, since only
        // ETransferError is caught below.
        return ParseSoapAnswer(t.Answer(), int(t.ResponseCode()));
    } catch (const ETransferError &e) {
        // An answer over MaxAnswerBytes counts as malformed. Setup failures and all other transfer
        // errors count as transport errors, the latter carrying the transfer's detail.
        switch (e.kind()) {
        case ETransferError::Kind::Timeout:
            throw ESoapError(ESoapError::Kind::Timeout, QStringLiteral("Sunucu zamanında yanıt vermedi"));
        case ETransferError::Kind::TooLarge:
            throw ESoapError(ESoapError::Kind::Malformed, QStringLiteral("Sunucunun yanıtı çok büyük"));
        case ETransferError::Kind::Setup:
            throw ESoapError(ESoapError::Kind::Transport, QStringLiteral("HTTP istemcisi oluşturulamadı"));
        default:
            throw ESoapError(ESoapError::Kind::Transport, QStringLiteral("Sunucuya bağlanılamadı: %1").arg(e.Detail()));
        }
    }
}
