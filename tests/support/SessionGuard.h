// Restores every session value when the scope ends:
//     const TSessionGuard session;
#pragma once
#include "Session.h"

struct TSessionGuard {
    TSession Saved = Session;
    ~TSessionGuard() { Session = Saved; }
};
