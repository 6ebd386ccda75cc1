// The silent abort: ends the user's current operation without a message.
// TovekApplication::notify swallows it, so code after the throwing call does
// not run and nothing else is shown.
#pragma once
#include <exception>

class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void Abort() { throw EAbort(); }
