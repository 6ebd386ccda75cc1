/*
 * Hashes and checks user passwords as libsodium Argon2 hash strings, and still accepts stored
 * values that are the password itself.
 */
#include "Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void initSodium()
{
    // sodium_init can be called repeatedly; after the first success it returns 1, which passes
    // this test.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString HashPassword(const QString &password)
{
    initSodium();
    const QByteArray plain = password.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated ASCII string into this buffer.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), (unsigned long long)plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("crypto_pwhash_str: out of memory");
    return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString &stored)
{
    // The prefix only chooses the branch; a malformed value with the prefix fails verification and
    // gives NoMatch.
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

TPasswordMatch MatchPassword(const QString &stored, const QString &typed)
{
    const QByteArray plain = typed.toUtf8();
    if (IsPasswordHash(stored)) {
        initSodium();
        const QByteArray hash = stored.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), plain.constData(), (unsigned long long)plain.size()) == 0
                   ? TPasswordMatch::Hash
                   : TPasswordMatch::NoMatch;
    }
    const QByteArray old = stored.toUtf8();
    // The sizes are compared first because sodium_memcmp compares a fixed length, and it compares
    // those bytes in constant time.
    const bool equal =
        old.size() == plain.size() && sodium_memcmp(old.constData(), plain.constData(), size_t(old.size())) == 0;
    return equal ? TPasswordMatch::ClearValue : TPasswordMatch::NoMatch;
}
