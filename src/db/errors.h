#pragma once

#include <QString>
#include <stdexcept>

namespace zanto::db {

// Base of every failure the platform layers raise; what() is UTF-8.
//
// A failure may carry its kind as a five-character SQLSTATE: PostgreSQL's own, the embedded
// engine's result codes mapped onto the same classes, or the kind a platform failure is (a
// text that is no number or date). The error package decides on the kind, never on the
// wording, so that one failure reads the same on every engine.
class Error : public std::runtime_error {
  public:
    explicit Error(const QString& message, const QString& sqlState = QString())
        : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState) {}
    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }  // empty when no kind applies

    // The message led by its kind ("SQLSTATE 23505: duplicate key ..."), as support reads it
    // and as the error package takes it.
    QString technicalText() const {
        return sqlState_.isEmpty() ? message_
                                   : QStringLiteral("SQLSTATE %1: %2").arg(sqlState_, message_);
    }

  private:
    QString message_;
    QString sqlState_;
};

// The engine rejected a statement. Carries the engine's own text and both forms of the
// statement, so support can tell a translation fault from a fault in the statement itself.
// Drivers give the failure's SQLSTATE (see Error).
class DatabaseError : public Error {
  public:
    DatabaseError(const QString& engineMessage, const QString& written, const QString& translated,
                  const QString& sqlState = QString())
        : Error(engineMessage, sqlState),
          engineMessage_(engineMessage),
          written_(written),
          translated_(translated) {}
    const QString& engineMessage() const { return engineMessage_; }
    const QString& written() const { return written_; }
    const QString& translated() const { return translated_; }

  protected:
    // A failure whose text for the user is not the engine's own.
    DatabaseError(const QString& message, const QString& engineMessage, const QString& written,
                  const QString& translated, const QString& sqlState)
        : Error(message, sqlState),
          engineMessage_(engineMessage),
          written_(written),
          translated_(translated) {}

  private:
    QString engineMessage_, written_, translated_;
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
        : DatabaseError(reason, written, QString(), QStringLiteral("0A000")) {}  // not supported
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

// A text that cannot be read as the wanted type ("'12a' is not a valid integer value"); of the
// kind a failed cast is.
class ConversionError : public Error {
  public:
    ConversionError(const QString& text, const QString& wanted)
        : Error(QStringLiteral("'%1' is not a valid %2 value").arg(text, wanted),
                QStringLiteral("22018")),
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
