#pragma once

#include <QString>
#include <stdexcept>

namespace zanto::db {

// Base of every failure the platform layers raise; what() is UTF-8.
class Error : public std::runtime_error {
  public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// The engine rejected a statement. Carries the engine's own text and both forms of the
// statement, so support can tell a translation fault from a fault in the statement itself.
// Engines that classify their failures (PostgreSQL) also give the five-character SQLSTATE.
class DatabaseError : public Error {
  public:
    DatabaseError(const QString& engineMessage, const QString& written, const QString& translated,
                  const QString& sqlState = QString())
        : Error(engineMessage),
          engineMessage_(engineMessage),
          written_(written),
          translated_(translated),
          sqlState_(sqlState) {}
    const QString& engineMessage() const { return engineMessage_; }
    const QString& written() const { return written_; }
    const QString& translated() const { return translated_; }
    const QString& sqlState() const { return sqlState_; }  // empty when the engine gave none

  protected:
    // A failure whose text for the user is not the engine's own.
    DatabaseError(const QString& message, const QString& engineMessage, const QString& written,
                  const QString& translated, const QString& sqlState)
        : Error(message),
          engineMessage_(engineMessage),
          written_(written),
          translated_(translated),
          sqlState_(sqlState) {}

  private:
    QString engineMessage_, written_, translated_, sqlState_;
};

// No connection to the database server could be made. message() tells the user why, in
// Portuguese; engineMessage() is the client library's own text for support; neither holds a
// password. sqlState() is the server's code (08001 when it gave none) and kind() what went wrong.
class ConnectionError : public DatabaseError {
  public:
    enum class Kind {
        Unreachable,        // no server answers at that address
        TimedOut,           // the server did not answer in time
        PasswordMissing,    // the server asks for a password and none was given
        LoginRefused,       // wrong password, or no such login
        AccessDenied,       // the login may not use that database
        NoDatabase,         // no database of that name
        ServerUnavailable,  // starting, stopping or full
        Other
    };
    ConnectionError(Kind kind, const QString& message, const QString& engineMessage,
                    const QString& sqlState)
        : DatabaseError(message, engineMessage, QString(), QString(), sqlState), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

// Oracle text the translator cannot render exactly on the engine underneath: refused before
// anything runs, with the written statement.
class UntranslatableStatement : public DatabaseError {
  public:
    UntranslatableStatement(const QString& reason, const QString& written)
        : DatabaseError(reason, written, QString()) {}
};

class ParameterNotFound : public Error {
  public:
    explicit ParameterNotFound(const QString& name)
        : Error(QStringLiteral("Parameter '%1' not found").arg(name)), name_(name) {}
    const QString& name() const { return name_; }

  private:
    QString name_;
};

class FieldNotFound : public Error {
  public:
    explicit FieldNotFound(const QString& name)
        : Error(QStringLiteral("Field '%1' not found").arg(name)), name_(name) {}
    const QString& name() const { return name_; }

  private:
    QString name_;
};

// A text that cannot be read as the wanted type ("'12a' is not a valid integer value").
class ConversionError : public Error {
  public:
    ConversionError(const QString& text, const QString& wanted)
        : Error(QStringLiteral("'%1' is not a valid %2 value").arg(text, wanted)),
          text_(text),
          wanted_(wanted) {}
    const QString& text() const { return text_; }
    const QString& wanted() const { return wanted_; }

  private:
    QString text_, wanted_;
};

// An action that must stop without any message; the event-boundary guard swallows it.
class SilentAbort : public std::exception {
  public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace zanto::db
