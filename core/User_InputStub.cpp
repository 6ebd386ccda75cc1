// TEMPORARY: stands in for the login until the login form lands; it logs
// nobody in, so the program ends at start.  Deleted with the real login.
#include "User_Input.h"

#include "Session.h"

bool ShowUserInput()
{
    LoggedIn = false;
    return false;
}
