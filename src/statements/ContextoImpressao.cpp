/*
 * Turns the hub's inputs, read once, into the context a statement prints with. preparaImpressao
 * copies the choices, checks the entity or group, derives the month's dates, asks the services for
 * the signature flags and builds the date line above the signatures. It stops early with a refusal
 * or a request to define signatures, and it shows nothing itself. ServicosContexto lets it and
 * escolheEntidade read group members and signature state from ServicosDM in the program or from a
 * fake. RETORNA_FILTRO and the period-line helpers read a context that is already built.
 */
#include "statements/ContextoImpressao.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"

namespace statements {

namespace {

// Only the letters a to z change, as the period lines have always printed them.
QString upperAscii(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // 'a' is 97 and 'A' is 65, so subtracting 32 upper-cases; "março" gives "MARçO", because
        // "ç" lies outside the range.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return out;
}

QString twoDigits(int n)
{
    // Width 2, base 10, filled with '0': 3 gives "03" and 12 gives "12"; a wider number is not
    // cut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Every refusal is captioned "Atenção"; preparaImpressao stores the request in recusa and leaves
// it to the caller to show.
platform::MessageRequest aviso(platform::MessageType tipo, const QString& texto)
{
    platform::MessageRequest r;
    r.type = tipo;
    r.caption = QStringLiteral("Atenção");
    r.text = texto;
    return r;
}

} // namespace

const QStringList& itensMes()
{
    // Built once, on the first call; item i is mesIndex i, so "03 - MARÇO" at index 2 gives tag 3.
    static const QStringList itens{
        QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO"),
    };
    return itens;
}

const QStringList& itensBimestre()
{
    static const QStringList itens{
        QStringLiteral("1º Bimestre"), QStringLiteral("2º Bimestre"), QStringLiteral("3º Bimestre"),
        QStringLiteral("4º Bimestre"), QStringLiteral("5º Bimestre"), QStringLiteral("6º Bimestre"),
    };
    return itens;
}

Condicao ContextoImpressao::RETORNA_FILTRO(const QString& alias) const
{
    Condicao c;
    // Emptiness is tested on the trimmed text, but the value bound is the text as typed. Each part
    // starts with " AND " so that it follows the caller's own WHERE. Alias "L" with group "01" and
    // no code gives " AND L.VINGRUPO = :VINGRUPO" and one value.
    if (!EdVingrupo.trimmed().isEmpty()) {
        c.sql += QStringLiteral(" AND ") + alias + QStringLiteral(".VINGRUPO = :VINGRUPO");
        c.valores.append({QStringLiteral("VINGRUPO"), EdVingrupo});
    }
    if (!EdVinCodigo.trimmed().isEmpty()) {
        c.sql += QStringLiteral(" AND ") + alias + QStringLiteral(".VINCODIGO = :VINCODIGO");
        c.valores.append({QStringLiteral("VINCODIGO"), EdVinCodigo});
    }
    return c;
}

app::ListaEntidades ServicosDM::membrosGrupo(const QString& grupo)
{
    // Delegates straight to app::ACHA_GRUPO.
    return app::ACHA_GRUPO(grupo);
}

Assinaturas ServicosDM::assinaturas(const QString& codEmp)
{
    Assinaturas a;
    // A false check gives DefinirAgora, and no flags are read.
    if (!app::VerificaAssinatura(codEmp)) {
        a.situacao = Assinaturas::Situacao::DefinirAgora;
        return a;
    }
    platform::ClientDataSet& cds = app::DM->CdsAssinatura;
    // An empty dataset gives SemAssinaturas, with all three flags false.
    if (cds.isEmpty()) {
        a.situacao = Assinaturas::Situacao::SemAssinaturas;
        return a;
    }
    a.situacao = Assinaturas::Situacao::Definidas;
    // The flags come from the dataset's current row; no row is located here.
    a.esquerda = cds.fieldByName(QStringLiteral("FAZ_ESQUERDA")).asBoolean();
    a.centro = cds.fieldByName(QStringLiteral("FAZ_CENTRO")).asBoolean();
    a.direita = cds.fieldByName(QStringLiteral("FAZ_DIREITA")).asBoolean();
    return a;
}

PreparacaoImpressao preparaImpressao(const EntradaImpressao& entrada, ServicosContexto& servicos)
{
    // out starts as Recusado, so each early return that only sets recusa is a refusal.
    PreparacaoImpressao out;
    ContextoImpressao& ctx = out.contexto;
    ctx.aba = entrada.aba;
    ctx.item = entrada.item;
    ctx.mesIndex = entrada.mesIndex;
    ctx.EdtMes = entrada.mesTexto;
    ctx.RgEntidade = entrada.opcao;
    ctx.EdtEmpresa = entrada.empresa;
    ctx.EdtGrupo = entrada.grupo;
    ctx.NomeGrupo = entrada.nomeGrupo;
    ctx.CheckData = entrada.checkData;
    ctx.EdVingrupo = entrada.vinGrupo;
    ctx.EdVinCodigo = entrada.vinCodigo;
    ctx.LGRUPO = entrada.nomeVinGrupo;
    ctx.LCODIGO = entrada.nomeVinCodigo;
    ctx.exercicio = entrada.exercicio;

    // 1-3. Entity scope.
    ctx.CodEMP = QStringLiteral("0");
    // Consolidado checks nothing: CodEMP stays "0" and CodEMPRESAS stays empty.
    if (entrada.opcao == OpcaoEntidade::Entidade) {
        if (entrada.empresa.trimmed().isEmpty()) {
            out.recusa = aviso(platform::MessageType::Warning, QStringLiteral("Empresa deve ser informada!"));
            return out;
        }
        // Padding to four and reading as a number strips the leading zeros: "007" becomes "0007",
        // then 7, then "7".
        ctx.CodEMP = QString::number(app::StrZero(entrada.empresa, 4).toInt());
    } else if (entrada.opcao == OpcaoEntidade::Grupo) {
        if (entrada.grupo.trimmed().isEmpty()) {
            out.recusa = aviso(platform::MessageType::Warning, QStringLiteral("Grupo deve ser informado!"));
            return out;
        }
        // CodEMP stays "0" for a group. A ConversionError from membrosGrupo is not caught here and
        // reaches the caller.
        ctx.CodEMPRESAS = servicos.membrosGrupo(entrada.grupo);
        // A group without members is refused with an Information message rather than a Warning.
        if (ctx.CodEMPRESAS.isEmpty()) {
            out.recusa = aviso(platform::MessageType::Information,
                               QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!"));
            return out;
        }
    }

    // 4. Period.
    const int ano = entrada.exercicio.toInt();
    // On "LRF - Simples" the period is skipped, so MesATU, DataIni and DataFim stay empty and the
    // dates stay invalid.
    if (entrada.aba != Aba::LrfSimples) {
        // mesIndex is zero-based, so index 2 gives month 3, and MesATU takes "03" from "03 -
        // MARÇO"; DataIni becomes "01.03.2016" and DataFim takes its day from app::PegaDia.
        const int mes = entrada.mesIndex + 1;
        ctx.MesATU = entrada.mesTexto.left(2);
        const Periodo p = periodoTag(mes, ano);
        ctx.dataIni = p.inicio;
        ctx.dataFim = p.fim;
        ctx.DataIni = QStringLiteral("01.") + ctx.MesATU + u'.' + entrada.exercicio;
        ctx.DataFim = app::PegaDia(ctx.MesATU, entrada.exercicio) + u'.' + ctx.MesATU + u'.' + entrada.exercicio;
    }

    // 5. Signatures.
    const Assinaturas a = servicos.assinaturas(ctx.CodEMP);
    // The check uses CodEMP, so the group and consolidated options use the "0" row. DefinirAgora
    // returns before the date line and leaves the context partly filled; SemAssinaturas goes on
    // with every flag false.
    if (a.situacao == Assinaturas::Situacao::DefinirAgora) {
        out.resultado = PreparacaoImpressao::Resultado::DefinirAssinaturas;
        return out;
    }
    ctx.RegiaoESQ = a.esquerda;
    ctx.RegiaoCEN = a.centro;
    ctx.RegiaoDIR = a.direita;

    // 6. Signature date.
    if (entrada.checkUltimaData) {
        QString mes;
        if (entrada.aba == Aba::LrfSimples) {
            static const QString ultimos[] = {QStringLiteral("02"), QStringLiteral("04"), QStringLiteral("06"),
                                              QStringLiteral("08"), QStringLiteral("10")};
            // On "LRF - Simples" the first character is the bimester number, and bimesters 1 to 5
            // end in months "02" to "10". "3º Bimestre" gives ultimos[2], "06". A 6, or empty text
            // (a null QChar), gives "12".
            const QChar b = entrada.mesTexto.isEmpty() ? QChar() : entrada.mesTexto.at(0);
            mes = (b >= u'1' && b <= u'5') ? ultimos[b.digitValue() - 1] : QStringLiteral("12");
        } else {
            mes = entrada.mesTexto.left(2);
        }
        // app::UltDia receives the first of the month as dd/MM/yyyy text; its day is zero-padded,
        // and the month is passed to MesExtenso as two digits.
        const int dia = app::UltDia(QStringLiteral("01/") + mes + u'/' + entrada.exercicio);
        ctx.vsDataAssinatura =
            twoDigits(dia) + QStringLiteral(" de ") + app::MesExtenso(mes) + QStringLiteral(" de ") + entrada.exercicio;
    } else {
        // An invalid hoje, as a default-constructed QDate is, falls back to the system clock. The
        // day is not padded here, so the 5th gives "5 de", while the month is padded to match the
        // other branch.
        const QDate hoje = entrada.hoje.isValid() ? entrada.hoje : QDate::currentDate();
        ctx.vsDataAssinatura = QString::number(hoje.day()) + QStringLiteral(" de ") +
                               app::MesExtenso(twoDigits(hoje.month())) + QStringLiteral(" de ") +
                               QString::number(hoje.year());
    }
    // Only this path reports Pronto.
    out.resultado = PreparacaoImpressao::Resultado::Pronto;
    return out;
}

QString periodoMes(const ContextoImpressao& contexto)
{
    // mid(4, 20) keeps the space after the dash: "03 - MARÇO" gives " MARÇO", hence the two spaces
    // after the colon.
    return QStringLiteral("MÊS/ANO: ") + upperAscii(contexto.EdtMes.mid(4, 20)) + QStringLiteral(" DE ") +
           contexto.exercicio;
}

QString periodoBimestre(const ContextoImpressao& contexto)
{
    // The whole item is upper-cased: "1º Bimestre" gives "1º BIMESTRE"; 'º' is not in a-z and
    // stays as it is.
    return QStringLiteral("Bimestre/ANO: ") + upperAscii(contexto.EdtMes) + QStringLiteral(" DE ") + contexto.exercicio;
}

std::optional<EscolhaEntidade> escolheEntidade(OpcaoEntidade opcao, const QString& empresa, const QString& grupo,
                                               ServicosContexto& servicos, platform::Prompter& prompter,
                                               const QString& semEmpresa, const QString& semGrupo)
{
    // Unlike preparaImpressao, this shows its own messages through the prompter and returns
    // std::nullopt only when the caller must stop.
    const QString atencao = QStringLiteral("Atenção");
    EscolhaEntidade e;
    switch (opcao) {
    case OpcaoEntidade::Entidade: {
        const QString digitos = empresa.trimmed();
        if (digitos.isEmpty()) {
            platform::tell(prompter, platform::MessageType::Warning, atencao, semEmpresa);
            return std::nullopt;
        }
        bool ok = false;
        // The trimmed text must parse as a whole number: "007" gives 7, while "12a" throws with an
        // English message.
        const int numero = digitos.toInt(&ok);
        if (!ok)
            throw platform::ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(digitos));
        e.empresa = numero;
        break;
    }
    case OpcaoEntidade::Grupo:
        if (grupo.trimmed().isEmpty()) {
            // An empty semGrupo means the caller accepts no group: break leaves membros empty.
            if (semGrupo.isEmpty())
                break;
            platform::tell(prompter, platform::MessageType::Warning, atencao, semGrupo);
            return std::nullopt;
        }
        // The group is trimmed here, whereas preparaImpressao passes it as typed. An empty member
        // list only informs, and e is still returned.
        e.membros = servicos.membrosGrupo(grupo.trimmed());
        if (e.membros.isEmpty())
            platform::tell(prompter, platform::MessageType::Information, atencao,
                           QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
        break;
    case OpcaoEntidade::Consolidado:
        // Consolidado returns e with neither field set.
        break;
    }
    return e;
}

} // namespace statements
