#pragma once

#include <QString>

namespace generation {

class WriterContext;

// One record line of a court file, built field by field with Ret in the
// order of the layout and ended by the sequence number.
//
// Every line of a file must have the file's width, or the court refuses the
// whole file. Ret cuts text and date fields to their width but never cuts a
// number, an amount or a tax number; a value too long for its field (a
// ten-character revenue code in a nine-character field) would push every
// later field out of place. Such a value is written cut to the field's first
// characters, as a text field would be, and the problem is an error of the
// log on the line being built, so the user corrects the value where it is kept.
class RecordLine
{
public:
    explicit RecordLine(WriterContext& ctx);

    // A fixed text of the layout (the record type, a fixed code).
    RecordLine& literal(const QString& text);
    // Ret(tipo, valor, tamanho); `campo` names the field in the log.
    RecordLine& field(const QString& tipo, const QString& valor, int tamanho, const QString& campo);
    RecordLine& text(const QString& valor, int tamanho, const QString& campo)
    {
        return field(S, valor, tamanho, campo);
    }
    RecordLine& number(const QString& valor, int tamanho, const QString& campo)
    {
        return field(N, valor, tamanho, campo);
    }
    RecordLine& amount(const QString& valor, int tamanho, const QString& campo)
    {
        return field(V, valor, tamanho, campo);
    }
    RecordLine& blanks(int tamanho) { return field(S, QString(), tamanho, QString()); }

    // The line so far.
    const QString& line() const { return m_line; }
    // Appends the sequence number Seq (six digits) and writes the line.
    void write();

    static const QString S;
    static const QString N;
    static const QString V;
    static const QString DSBarra;
    static const QString CPFSemPontos;

private:
    WriterContext& m_ctx;
    QString m_line;
};

// A date field of the planning layouts: "DDMMYYYY", or "00000000" when the
// date is empty.
QString dateOrZeros(const QString& valor);

} // namespace generation
