#pragma once

#include <QString>

#include <exception>
#include <string>

namespace platform {

// The one infrastructure error of the system: the application-wide handler
// turns it into the user's message. Subclasses say what kind of failure it was.
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A text that is not a number or date in the Brazilian settings (the
// conversion error every reader of typed text raises).
class ConversionError : public Error
{
public:
    using Error::Error;
};

// A file or folder that cannot be created, read or written.
class FileError : public Error
{
public:
    using Error::Error;
};

// A step the user's own action already stopped (a date refused with a beep
// stops the post of its record): the handler shows nothing.
class AbortError : public Error
{
public:
    AbortError() : Error(QStringLiteral("Operação interrompida")) {}
};

} // namespace platform
