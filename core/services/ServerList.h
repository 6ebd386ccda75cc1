// The central service's list of servers.
#pragma once
#include <QStringList>
#include <optional>

// The server list of the central web service (SunucuBilgileriGetir), each
// entry deciphered with the program's cipher key: entries 0 to 3 are server,
// database, user and password of the maker's support database, 4 to 6 the
// connection values of the replication main server.  Nothing on any error
// (no service, a fault, an unreadable answer).
std::optional<QStringList> GetServerConnectionList();
