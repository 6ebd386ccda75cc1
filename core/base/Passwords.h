// Passwords of the program's users: KULLANICI.SIFRE holds a salted Argon2id
// hash made by libsodium, never the password itself.  Databases of older
// versions hold the password in the clear; such a value is still accepted
// and the caller replaces it by its hash.
#pragma once
#include <QString>

// The hash of `password` in libsodium's self-describing text form
// ("$argon2id$v=19$m=...,t=...,p=1$salt$hash"), with a fresh random salt.
// Throws std::runtime_error when the system cannot give the memory it needs.
QString HashPassword(const QString &password);

// Whether a stored value is such a hash (and not a clear password).
bool IsPasswordHash(const QString &stored);

enum class TPasswordMatch {
    NoMatch,
    Hash,       // the stored hash belongs to the password
    ClearValue, // an old clear value equal to the password: replace it by its hash
};

// Compares a typed password with a stored KULLANICI.SIFRE value (exactly:
// letter case and blanks count).
TPasswordMatch MatchPassword(const QString &stored, const QString &typed);
