// The login: shows the login form "KELVARIS KULLANICI GİRİŞİ" modally and
// sets the session values; true when a user logged in (LoggedIn).
#pragma once

bool ShowUserInput();
