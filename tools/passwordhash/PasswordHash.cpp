// Prints the stored form (salted Argon2id hash) of the password read from the
// first line of standard input, for set-up scripts that make the first user.
// The password comes on standard input, never as an argument, so that the
// process list does not show it.
#include "Passwords.h"

#include <QTextStream>

#include <cstdio>
#include <exception>

int main()
{
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (password.isEmpty()) {
        std::fputs("password_hash: no password on standard input\n", stderr);
        return 2;
    }
    try {
        std::fputs(HashPassword(password).toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "password_hash: %s\n", e.what());
        return 1;
    }
    return 0;
}
