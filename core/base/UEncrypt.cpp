/*
 * Enciphers byte strings by XOR with a changing key stream and packs the result into
 * Base64-alphabet text, and reverses both steps. Encryption runs xorStream then pack; decryption
 * runs unpack then xorStream, so both sides need the same key, multiplier and addend. The
 * two-argument overloads take multiplier and addend from Tovek.ini through CipherSettings, reading
 * the file on each call, while the key stays the caller's argument.
 */
#include "UEncrypt.h"

#include "FileNames.h"
#include "IniFiles.h"

#include <array>

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every character outside the alphabet counts as 0.
constexpr std::array<quint8, 256> DecodeTable = [] {
    std::array<quint8, 256> table{};
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<quint8>(i);
    return table;
}();

enum class Direction { Encipher, Decipher };

// Both directions feed the enciphered byte back into the key, so they walk the
// same key stream.
QByteArray xorStream(const QByteArray &in, quint16 key, quint16 multiplier, quint16 addend, Direction direction)
{
    QByteArray out(in.size(), Qt::Uninitialized);
    quint32 working = key;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const quint8 input = static_cast<quint8>(in[i]);
        // The high byte of the working key masks each byte.
        const quint8 output = input ^ static_cast<quint8>(working >> 8);
        out[i] = static_cast<char>(output);
        const quint8 enciphered = direction == Direction::Encipher ? output : input;
        // The product can pass 2^32 and wrap, but unsigned wraparound leaves the low 16 bits that
        // the mask keeps unchanged.
        working = ((working + enciphered) * multiplier + addend) & 0xFFFFu;
    }
    return out;
}

// Groups of three bytes, read little-endian, give one character more than
// they hold bytes.
QByteArray pack(const QByteArray &bytes)
{
    QByteArray text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    // A lone byte 0x41 packs to two characters of index 1 each, "BB"; n bytes give ceil(4n/3)
    // characters, the size the reserve above computes.
    for (qsizetype start = 0; start < bytes.size(); start += 3) {
        const qsizetype count = std::min<qsizetype>(3, bytes.size() - start);
        quint32 v = 0;
        for (qsizetype j = 0; j < count; ++j)
            v |= quint32(static_cast<quint8>(bytes[start + j])) << (8 * j);
        for (qsizetype j = 0; j <= count; ++j)
            text += Alphabet[(v >> (6 * j)) & 63];
    }
    return text;
}

// Groups of four characters give one byte fewer than they hold characters; a
// last group of one character gives nothing.
QByteArray unpack(const QByteArray &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3 / 4);
    for (qsizetype start = 0; start < text.size(); start += 4) {
        const qsizetype count = std::min<qsizetype>(4, text.size() - start);
        quint32 v = 0;
        for (qsizetype j = 0; j < count; ++j)
            v |= quint32(DecodeTable[static_cast<unsigned char>(text[start + j])]) << (6 * j);
        // "BB" gives v = 1 + (1 << 6) = 65 and one byte, 0x41, undoing the pack example.
        for (qsizetype j = 0; j + 1 < count; ++j)
            bytes += static_cast<char>((v >> (8 * j)) & 0xFF);
    }
    return bytes;
}

quint16 readWord(const TIniFile &ini, const char *key, quint16 shipped)
{
    // The default of -1 tells a missing entry apart from a stored 0, which is a valid value.
    const int v = ini.ReadInteger(QStringLiteral("CIPHER"), QLatin1String(key), -1);
    return v >= 0 && v <= 0xFFFF ? static_cast<quint16>(v) : shipped;
}

} // namespace

TCipherSettings CipherSettings()
{
    const TIniFile ini(ProgramPath(QStringLiteral("Tovek.ini")));
    return {readWord(ini, "Key", ShippedCipherSettings.Key),
            readWord(ini, "Multiplier", ShippedCipherSettings.Multiplier),
            readWord(ini, "Addend", ShippedCipherSettings.Addend)};
}

QByteArray EncryptString(const QByteArray &plain, quint16 key, quint16 multiplier, quint16 addend)
{
    return pack(xorStream(plain, key, multiplier, addend, Direction::Encipher));
}

QByteArray DecryptString(const QByteArray &enciphered, quint16 key, quint16 multiplier, quint16 addend)
{
    return xorStream(unpack(enciphered), key, multiplier, addend, Direction::Decipher);
}

QByteArray EncryptString(const QByteArray &plain, quint16 key)
{
    const TCipherSettings s = CipherSettings();
    return EncryptString(plain, key, s.Multiplier, s.Addend);
}

QByteArray DecryptString(const QByteArray &enciphered, quint16 key)
{
    const TCipherSettings s = CipherSettings();
    return DecryptString(enciphered, key, s.Multiplier, s.Addend);
}
