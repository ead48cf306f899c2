/*
 * Builds and runs the filtered, ordered query behind a lookup and holds its result. defineSql
 * starts from a base SELECT and clears everything else, param adds fixed binds, pesquisa turns a
 * column, operator, case and text into one predicate bound as :pesquisa, optionally ANDed with the
 * active-flag test, and ordena sets the ordering; both reopen. abre wraps the base SQL as the
 * derived table T, binds the values, then replaces column names, types and rows. casaNoCliente
 * applies the same operator rules to a value already in memory.
 */
#include "framework/logica_pesquisa.h"

#include "module/consulta.h"

// The order matters: the combo index is cast to OperadorPesquisa, and montaPredicado takes the
// comparison symbols from the fourth entry on.
const QStringList& nomesOperadores() {
    static const QStringList nomes = {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                      QStringLiteral("Contendo"), QStringLiteral("="),
                                      QStringLiteral("<"),        QStringLiteral("<="),
                                      QStringLiteral(">"),        QStringLiteral(">="),
                                      QStringLiteral("<>")};
    return nomes;
}

// Inner quotes are doubled, e.g. a"b becomes "a""b", so any column name can be used as an SQL
// identifier.
QString identificadorCitado(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

namespace {

// The column expression is folded like the typed text is in textoComCaixa, so Maiusculas and
// Minusculas both compare without regard to case.
QString comCaixa(const QString& expressao, CaixaPesquisa caixa) {
    switch (caixa) {
        case CaixaPesquisa::Maiusculas:
            return QStringLiteral("upper(%1)").arg(expressao);
        case CaixaPesquisa::Minusculas:
            return QStringLiteral("lower(%1)").arg(expressao);
        case CaixaPesquisa::Identico:
            break;
    }
    return expressao;
}

QString textoComCaixa(const QString& texto, CaixaPesquisa caixa) {
    if (caixa == CaixaPesquisa::Maiusculas)
        return texto.toUpper();
    if (caixa == CaixaPesquisa::Minusculas)
        return texto.toLower();
    return texto;
}
}  // namespace

Predicado montaPredicado(const QString& coluna, TipoCampo tipo, OperadorPesquisa operador,
                         CaixaPesquisa caixa, const QString& textoDigitado) {
    // E.g. column Nome, Maiusculas and " ana " give upper(CAST("Nome" AS text)) LIKE :pesquisa ||
    // '%' with the value "ANA".
    const QString texto = textoDigitado.trimmed();
    // The column is cast to text so LIKE also works on numbers and dates.
    const QString comoTexto = QStringLiteral("CAST(%1 AS text)").arg(identificadorCitado(coluna));
    const QString expressao = comCaixa(comoTexto, caixa);
    const QString valor = textoComCaixa(texto, caixa);
    switch (operador) {
        case OperadorPesquisa::Iniciado:
            return {expressao + QStringLiteral(" LIKE :pesquisa || '%'"), valor};
        case OperadorPesquisa::Finalizado:
            return {expressao + QStringLiteral(" LIKE '%' || :pesquisa"), valor};
        case OperadorPesquisa::Contendo:
            return {expressao + QStringLiteral(" LIKE '%' || :pesquisa || '%'"), valor};
        default:
            break;
    }
    static const char* simbolos[] = {"=", "<", "<=", ">", ">=", "<>"};
    // The three LIKE operators come first, so subtracting 3 maps Igual to "=" and Diferente to
    // "<>".
    const QString simbolo = QString::fromLatin1(simbolos[static_cast<int>(operador) - 3]);
    bool ok = false;
    // A comma is read as the decimal point, so "1,5" gives 1.5.
    const double numero = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // The raw column is compared with a number only when the column is numeric and the text
    // parses; otherwise the cast column is compared as text.
    if (tipoNumerico(tipo) && ok) {
        // A number compared as a number (10 > 9), not as text.
        return {QStringLiteral("%1 %2 :pesquisa").arg(identificadorCitado(coluna), simbolo), numero};
    }
    return {QStringLiteral("%1 %2 :pesquisa").arg(expressao, simbolo), valor};
}

// Matches a value held in memory with the same operators; a null value never matches.
bool casaNoCliente(const QVariant& valor, TipoCampo tipo, OperadorPesquisa operador,
                   CaixaPesquisa caixa, const QString& textoDigitado) {
    const QString texto = textoComCaixa(textoDigitado.trimmed(), caixa);
    if (valor.isNull())
        return false;
    bool ok = false;
    const double numero = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (tipoNumerico(tipo)) {
        // On a numeric column, empty text matches every value and text that is not a number
        // matches none.
        if (texto.isEmpty())
            return true;
        if (!ok)
            return false;
        const double v = valor.toDouble();
        switch (operador) {
            case OperadorPesquisa::Menor:
                return v < numero;
            case OperadorPesquisa::MenorIgual:
                return v <= numero;
            case OperadorPesquisa::Maior:
                return v > numero;
            case OperadorPesquisa::MaiorIgual:
                return v >= numero;
            case OperadorPesquisa::Diferente:
                return v != numero;
            default:
                // Igual and the three LIKE operators all test equality on numbers, e.g. Contendo
                // "5" matches only 5.
                return v == numero;
        }
    }
    const QString v = textoComCaixa(valor.toString(), caixa);
    switch (operador) {
        case OperadorPesquisa::Iniciado:
            return v.startsWith(texto);
        case OperadorPesquisa::Finalizado:
            return v.endsWith(texto);
        case OperadorPesquisa::Contendo:
            return v.contains(texto);
        case OperadorPesquisa::Igual:
            return v == texto;
        case OperadorPesquisa::Menor:
            return v < texto;
        case OperadorPesquisa::MenorIgual:
            return v <= texto;
        case OperadorPesquisa::Maior:
            return v > texto;
        case OperadorPesquisa::MaiorIgual:
            return v >= texto;
        case OperadorPesquisa::Diferente:
            return v != texto;
    }
    return false;
}

// Everything tied to the previous query is cleared, ordering and active flag included, so params
// and the active field must be set again after this call.
void LogicaPesquisa::defineSql(const QString& sql) {
    sql_ = sql;
    params_.clear();
    condicao_.clear();
    valoresCondicao_.clear();
    ordem_.clear();
    campoAtivo_.clear();
}

void LogicaPesquisa::param(const QString& nome, const QVariant& valor) {
    params_.append({nome, valor});
}

QString LogicaPesquisa::sqlMontado() const {
    // The base query becomes the derived table T, so WHERE and ORDER BY use the names of its
    // result columns.
    QString sql = QStringLiteral("SELECT * FROM (\n%1\n) T\n/*WHERE*/\n").arg(sql_);
    if (!condicao_.isEmpty())
        sql += QStringLiteral("WHERE ") + condicao_ + QLatin1Char('\n');
    sql += QStringLiteral("/*ORDER BY*/\n");
    if (!ordem_.isEmpty())
        sql += QStringLiteral("ORDER BY %1\n").arg(identificadorCitado(ordem_));
    return sql;
}

void LogicaPesquisa::abre(bool semLinhas) {
    // semLinhas asks for the columns with no rows; the search binds are skipped because that SQL
    // has no :pesquisa.
    Consulta c(semLinhas ? QStringLiteral("SELECT * FROM (\n%1\n) T WHERE false").arg(sql_) : sqlMontado());
    for (const auto& p : params_)
        c.param(p.first, p.second);
    if (!semLinhas) {
        for (const auto& p : valoresCondicao_)
            c.param(p.first, p.second);
    }
    c.executa();
    // Names, types and rows are replaced only after executa returns, so a failing query leaves the
    // previous result in place.
    nomes_.clear();
    tipos_.clear();
    for (int i = 0; i < c.colunas(); ++i) {
        nomes_ << c.nomeColuna(i);
        tipos_ << c.tipo(i);
    }
    linhas_.clear();
    while (c.proximo()) {
        QVector<QVariant> l;
        for (int i = 0; i < nomes_.size(); ++i)
            l << c.valor(i);
        linhas_ << l;
    }
}

// An exact match wins over a case-insensitive one; -1 when no column matches.
int LogicaPesquisa::indice(const QString& coluna) const {
    for (int i = 0; i < nomes_.size(); ++i) {
        if (nomes_[i] == coluna)
            return i;
    }
    for (int i = 0; i < nomes_.size(); ++i) {
        if (nomes_[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// SEL, ROWID and the active flag are left out, compared without regard to case.
QStringList LogicaPesquisa::colunasPesquisaveis() const {
    QStringList c;
    for (const QString& n : nomes_) {
        if (n.compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0 ||
            n.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0 ||
            (!campoAtivo_.isEmpty() && n.compare(campoAtivo_, Qt::CaseInsensitive) == 0))
            continue;
        c << n;
    }
    return c;
}

void LogicaPesquisa::pesquisa(const QString& coluna, OperadorPesquisa operador, CaixaPesquisa caixa,
                              const QString& texto, SituacaoPesquisa situacao) {
    const int i = indice(coluna);
    // An unknown column is searched as text, under the name as given.
    const TipoCampo tipo = i >= 0 ? tipos_[i] : TipoCampo::Texto;
    const Predicado p = montaPredicado(i >= 0 ? nomes_[i] : coluna, tipo, operador, caixa, texto);
    condicao_ = p.sql;
    // Only the one bind is kept, so nothing from an earlier search is left over.
    valoresCondicao_ = {{QStringLiteral("pesquisa"), p.valor}};
    const int ativo = campoAtivo_.isEmpty() ? -1 : indice(campoAtivo_);
    if (ativo >= 0 && situacao != SituacaoPesquisa::Todas) {
        // The predicate is parenthesised before the AND, e.g. (… LIKE …) AND "flag" = 1 for
        // Ativos.
        condicao_ = QStringLiteral("(%1) AND %2 = %3")
                        .arg(condicao_, identificadorCitado(nomes_[ativo]),
                             situacao == SituacaoPesquisa::Ativos ? QStringLiteral("1") : QStringLiteral("0"));
    }
    abre();
}

// Nothing is reopened here; the next abre runs without a WHERE.
void LogicaPesquisa::limpaCondicao() {
    condicao_.clear();
    valoresCondicao_.clear();
}

// The current condition is kept, so the search is reordered, not widened.
void LogicaPesquisa::ordena(const QString& coluna) {
    ordem_ = coluna;
    abre();
}
