// The SOAP answer reader: any answer either gives the body's first element or
// raises the call's error.  The first byte picks the HTTP status.
#include "SoapClient.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int status = data[0] % 2 ? 500 : 200;
    try {
        const TSoapElement first =
            ParseSoapAnswer(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)), status);
        (void)first.Child(QStringLiteral("x"));
    } catch (const ESoapError &) {
    }
    return 0;
}
