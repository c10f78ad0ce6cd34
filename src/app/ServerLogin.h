#pragma once

#include <QString>
#include <optional>

class AppContext;

// Asks for the password of the database server's role: the login window's
// small dialog in the program, a script in the tests.
class ServerPasswordQuestion {
  public:
    virtual ~ServerPasswordQuestion() = default;
    // The password typed for the role user at the address, or nothing when the
    // user gave up; refusedBefore says the server refused the one typed last.
    virtual std::optional<QString> ask(const QString& address, const QString& user,
                                       bool refusedBefore) = 0;
};

// The login's step for a register on a database server, where a data folder
// has its damage check and first-run copies: the server is reached, with the
// role's password asked as long as libpq's own files give none and the user
// tries, and it must hold a register. The password typed stays in the
// context's memory for the run. False after a message that says what is
// wrong, when the register cannot be used; the user who gave up the password
// question gets no message.
bool SignInToServer(AppContext& context, const QString& address, ServerPasswordQuestion* question);
