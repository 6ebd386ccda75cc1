// The string cipher shared with the replication service: an XOR byte stream
// whose 16-bit working key changes after every byte, packed into characters of
// the Base64 alphabet (six bits each, lowest first, no filler) so that it can
// live in a plain text file.  It hides settings from a casual reader; it is
// not strong encryption.
#pragma once
#include <QByteArray>

struct TCipherSettings {
    quint16 Key;        // the one key every caller uses
    quint16 Multiplier; // key-stream parameters, identical in every program
    quint16 Addend;
};

// The shipped values, also written in data/Tovek.ini [CIPHER].
inline constexpr TCipherSettings ShippedCipherSettings{29467, 52845, 22719};

// Tovek.ini [CIPHER] Key, Multiplier and Addend of the program folder; a value
// that is missing or outside 0..65535 takes the shipped one.
TCipherSettings CipherSettings();

// Texts are byte strings: any byte value may occur in the plain text.  The
// enciphered text is ceil(4n/3) characters for n bytes.
QByteArray EncryptString(const QByteArray &plain, quint16 key, quint16 multiplier, quint16 addend);
QByteArray DecryptString(const QByteArray &enciphered, quint16 key, quint16 multiplier, quint16 addend);

// The same with the multiplier and addend of CipherSettings().
QByteArray EncryptString(const QByteArray &plain, quint16 key);
QByteArray DecryptString(const QByteArray &enciphered, quint16 key);
