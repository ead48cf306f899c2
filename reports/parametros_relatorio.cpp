/*
 * Declares the filter parameters that report screens ask for, and turns their values into SQL
 * binds, validation, a header echo and help text. The Filtro factories build Parametro values with
 * a type, name, label, default and lookups, and DeclaracaoFiltros holds a list of them and works
 * on a ValoresFiltros keyed by parameter name. le parses typed text into values, padroes gives
 * starting values, valida checks them and warns through dialogos, vincula and gravaMultiplos hand
 * them to the database, and eco and ajuda describe them. Values are bound only to placeholders
 * that the SQL text actually contains.
 */
#include "reports/parametros_relatorio.h"

#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

#include <QRegularExpression>

namespace {
Parametro novo(TipoParametro tipo, QString nome, QString rotulo) {
    Parametro p;
    p.tipo = tipo;
    p.nome = std::move(nome);
    p.rotulo = std::move(rotulo);
    return p;
}

QDate leData(const QString& texto) {
    const QString t = texto.trimmed();
    // The day-first form is tried first, and the ISO form only when that fails. Text that neither
    // form reads gives an invalid QDate, which callers treat as an error.
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

QString textoData(const QVariant& v) {
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<qlonglong> leInteiro(const QString& texto) {
    bool ok = false;
    // The text is trimmed first. Empty or non-numeric text fails the conversion and gives nullopt.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

// The name the SQL writes for a parameter (placeholders are matched with their case), or empty.
QString nomeNoSql(const QString& sql, const QString& nome) {
    // An empty name never matches, so a Periodo or Memo without a flag or final-date name simply
    // binds nothing for it.
    if (nome.isEmpty())
        return {};
    // The name is escaped, and \b must follow it, so nome LINHA does not match :LINHA_FINAL,
    // because the underscore is a word character. Returning the captured group gives the SQL's own
    // spelling, for example Linha for nome LINHA.
    const QRegularExpression re(QStringLiteral(":(%1)\\b").arg(QRegularExpression::escape(nome)),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

void vinculaSeUsado(Consulta& c, const QString& sql, const QString& nome, const QVariant& valor) {
    const QString noSql = nomeNoSql(sql, nome);
    // Parameters the SQL never mentions are skipped instead of being bound to an absent
    // placeholder.
    if (!noSql.isEmpty())
        c.param(noSql, valor);
}
}  // namespace

Parametro Filtro::linha(QString nome) {
    // Each factory chains the builder calls on the Parametro returned by novo, and returns the
    // result by value.
    return novo(TipoParametro::Linha, std::move(nome), QStringLiteral("Linha Produção"))
        .aceita({QStringLiteral("linha")})
        .objetoTela(QStringLiteral("DBLookupComboBoxLinha"))
        .aviso(QStringLiteral("Por favor informe a Linha Produção!"));
}

Parametro Filtro::empresa(QString nome) {
    return novo(TipoParametro::Empresa, std::move(nome), QStringLiteral("Empresa"))
        .aceita({QStringLiteral("empresa")})
        .objetoTela(QStringLiteral("DBLookupComboBoxEmpresa"))
        .aviso(QStringLiteral("Por favor informe a Empresa!"));
}

Parametro Filtro::data(QString nome, QString rotulo) {
    return novo(TipoParametro::Data, std::move(nome), std::move(rotulo))
        .objetoTela(QStringLiteral("cxDateEditDataAbate"))
        .aviso(QStringLiteral("Por favor, informe uma data válida!"));
}

Parametro Filtro::periodo(QString inicial, QString final_, QString sinalizador, QString rotulo) {
    // A period starts switched off (padraoValor false). nome holds the initial date placeholder,
    // nomeFinal the final one, and sinalizador the placeholder that receives 1 or 0 for on or off.
    Parametro p = novo(TipoParametro::Periodo, std::move(inicial), std::move(rotulo)).padraoValor(false);
    p.nomeFinal = std::move(final_);
    p.sinalizador = std::move(sinalizador);
    return p;
}

Parametro Filtro::numero(QString nome, QString rotulo) {
    return novo(TipoParametro::Numero, std::move(nome), std::move(rotulo)).padraoValor(0LL);
}

Parametro Filtro::codigo(QString nome, QString rotulo, FontePesquisa pesquisa, QString sqlDescricao) {
    // The code defaults to 0, meaning all. pesquisa opens the lookup, and sqlDescricao turns a
    // code into the text shown, or checks that the code exists.
    Parametro p = novo(TipoParametro::Codigo, std::move(nome), std::move(rotulo)).padraoValor(0LL);
    p.pesquisa = std::move(pesquisa);
    p.sqlDescricao = std::move(sqlDescricao);
    return p;
}

Parametro Filtro::memo(QString nome, QString rotulo, int chave, QString sinalizador, FontePesquisa pesquisa) {
    // The default is an empty list. chave is the key under which gravaMultiplos stores the chosen
    // items.
    Parametro p = novo(TipoParametro::Memo, std::move(nome), std::move(rotulo)).padraoValor(QVariantList());
    p.chave = chave;
    p.sinalizador = std::move(sinalizador);
    p.pesquisa = std::move(pesquisa);
    return p;
}

namespace {
// A lookup's SQL with the selection column the multiple-selection dialog ticks.
QString comSelecao(const QString& sql) {
    // Wraps the lookup in an outer SELECT that puts a SEL column, always 0, before all of its
    // columns.
    return QStringLiteral("SELECT 0 AS \"SEL\", t.* FROM (\n%1\n) t").arg(sql);
}

QVariant linhaOuTodas(const DeclaracaoFiltros& d, const ValoresFiltros& v) {
    const QVariant l = d.linha(v);
    // With no line chosen, the lookups receive LINHA = 0.
    return l.isNull() ? QVariant(0LL) : l;
}

// The day's lots, of the chosen line's company, leaving out those under `chave` (0: none).
std::optional<PesquisaFiltro> pesquisaLotes(const DeclaracaoFiltros& d, const ValoresFiltros& v, int chave) {
    // Without a valid slaughter date the user is warned and nullopt is returned, so no lookup is
    // opened.
    const QDate data = d.dataAbate(v).toDate();
    if (!data.isValid()) {
        dialogos().aviso(QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. "));
        return std::nullopt;
    }
    return PesquisaFiltro{sqlRecurso(QStringLiteral(":/relatorios/pesquisa_lotes.sql")), QStringLiteral("Sequência"),
                          {{QStringLiteral("DATA_ABATE"), data},
                           {QStringLiteral("LINHA"), linhaOuTodas(d, v)},
                           {QStringLiteral("CHAVE"), chave}}};
}

std::optional<PesquisaFiltro> pesquisaCamaras(const DeclaracaoFiltros& d, const ValoresFiltros& v, int chave) {
    return PesquisaFiltro{sqlRecurso(QStringLiteral(":/relatorios/pesquisa_camaras.sql")), QStringLiteral("Código"),
                          {{QStringLiteral("LINHA"), linhaOuTodas(d, v)}, {QStringLiteral("CHAVE"), chave}}};
}

std::optional<PesquisaFiltro> pesquisaHabilitacoes(int chave) {
    return PesquisaFiltro{sqlRecurso(QStringLiteral(":/relatorios/pesquisa_habilitacoes.sql")), QStringLiteral("Prioridade"),
                          {{QStringLiteral("CHAVE"), chave}}};
}

std::optional<PesquisaFiltro> comSelecao(std::optional<PesquisaFiltro> p) {
    // nullopt, as when pesquisaLotes refuses, passes through unchanged.
    if (p)
        p->sql = comSelecao(p->sql);
    return p;
}
}  // namespace

Parametro Filtro::lotes(QString sinalizador, int chave) {
    // The lambda captures chave, so every lookup for this list passes that same key as CHAVE.
    return memo(QStringLiteral("LOTE"), QStringLiteral("Lote"), chave, std::move(sinalizador),
                [chave](const DeclaracaoFiltros& d, const ValoresFiltros& v) { return comSelecao(pesquisaLotes(d, v, chave)); })
        .aceita({QStringLiteral("lotes")})
        .objetoTela(QStringLiteral("mmLote"));
}

Parametro Filtro::camaras(QString sinalizador, int chave) {
    return memo(QStringLiteral("CAMARA"), QStringLiteral("Câmara"), chave, std::move(sinalizador),
                [chave](const DeclaracaoFiltros& d, const ValoresFiltros& v) { return comSelecao(pesquisaCamaras(d, v, chave)); })
        .aceita({QStringLiteral("camaras")})
        .objetoTela(QStringLiteral("mmCamara"));
}

Parametro Filtro::habilitacoes(QString sinalizador, int chave) {
    // This lookup ignores the declared filter values and depends only on chave.
    return memo(QStringLiteral("PROCEDENCIA"), QStringLiteral("Habilitação"), chave, std::move(sinalizador),
                [chave](const DeclaracaoFiltros&, const ValoresFiltros&) { return comSelecao(pesquisaHabilitacoes(chave)); })
        .texto()
        .aceita({QStringLiteral("habilitacao"), QStringLiteral("habilitacoes")})
        .objetoTela(QStringLiteral("mmHabilitacao"));
}

Parametro Filtro::lote(QString nome) {
    // The single-lot code uses the same lot lookup with CHAVE 0. Its description query decides
    // whether the typed lot is accepted.
    Parametro p = codigo(std::move(nome), QStringLiteral("Lote"),
                         [](const DeclaracaoFiltros& d, const ValoresFiltros& v) { return pesquisaLotes(d, v, 0); },
                         QStringLiteral(":/relatorios/descricao_lote.sql"))
                      .aceita({QStringLiteral("lote")})
                      .objetoTela(QStringLiteral("edtLote"))
                      .aviso(QStringLiteral("Lote não encontrado na Data do Abate!"));
    return p;
}

Parametro Filtro::habilitacao(QString nome) {
    Parametro p = codigo(std::move(nome), QStringLiteral("Habilitação"),
                         [](const DeclaracaoFiltros&, const ValoresFiltros&) {
                             // This lookup binds nothing and leaves the second field empty.
                             return std::optional<PesquisaFiltro>(PesquisaFiltro{
                                 sqlRecurso(QStringLiteral(":/relatorios/pesquisa_habilitacao.sql")), {}, {}});
                         },
                         QStringLiteral(":/relatorios/descricao_habilitacao.sql"))
                      .aceita({QStringLiteral("habilitacao")})
                      .objetoTela(QStringLiteral("edtHabilitacao"))
                      .aviso(QStringLiteral("Habilitação não cadastrada no Sistema!"));
    // Empty or zero codes are described as <Todas> in place of a query result.
    p.todos = QStringLiteral("<Todas>");
    return p;
}

Parametro Filtro::camara(QString nome) {
    Parametro p = codigo(std::move(nome), QStringLiteral("Câmara"),
                         [](const DeclaracaoFiltros& d, const ValoresFiltros& v) { return pesquisaCamaras(d, v, 0); },
                         QStringLiteral(":/relatorios/descricao_camara.sql"))
                      .aceita({QStringLiteral("camara")})
                      .objetoTela(QStringLiteral("edtCamara"))
                      .aviso(QStringLiteral("Câmara não cadastrada no Sistema!"));
    p.todos = QStringLiteral("<Todas>");
    return p;
}

Parametro Filtro::radio(QString nome, QString rotulo, QStringList itens, int padrao) {
    Parametro p = novo(TipoParametro::Radio, std::move(nome), std::move(rotulo)).padraoValor(padrao);
    p.itens = std::move(itens);
    return p;
}

Parametro Filtro::opcao(QString nome, QString rotulo, bool padrao) {
    return novo(TipoParametro::Opcao, std::move(nome), std::move(rotulo)).padraoValor(padrao);
}

Parametro Filtro::observacao(QString nome) {
    return novo(TipoParametro::Observacao, std::move(nome), QStringLiteral("Observação")).padraoValor(QString());
}

QString textoTipo(TipoParametro tipo) {
    // Used by ajuda. The empty string after the switch covers any value outside the listed cases.
    switch (tipo) {
    case TipoParametro::Linha: return QStringLiteral("código da linha de produção");
    case TipoParametro::Empresa: return QStringLiteral("código da empresa");
    case TipoParametro::Data: return QStringLiteral("data dd/mm/aaaa ou aaaa-mm-dd");
    case TipoParametro::Periodo: return QStringLiteral("período dd/mm/aaaa,dd/mm/aaaa, ou 0 para não filtrar");
    case TipoParametro::Numero: return QStringLiteral("número inteiro, 0 para todos");
    case TipoParametro::Codigo: return QStringLiteral("código, vazio para todos");
    case TipoParametro::Memo: return QStringLiteral("lista separada por vírgulas, vazia para todos");
    case TipoParametro::Radio: return QStringLiteral("opção");
    case TipoParametro::Opcao: return QStringLiteral("0 (não) ou 1 (sim)");
    case TipoParametro::Observacao: return QStringLiteral("texto livre");
    }
    return {};
}

DeclaracaoFiltros::DeclaracaoFiltros(std::vector<Parametro> parametros) : parametros_(std::move(parametros)) {}

void DeclaracaoFiltros::mostraSo(const QStringList& nomes) {
    // An empty list leaves visibility as it was. Otherwise every parameter is re-evaluated, so one
    // hidden by an earlier call shows again if it is named now.
    if (nomes.isEmpty())
        return;
    for (Parametro& p : parametros_)
        p.oculto = !nomes.contains(p.nome, Qt::CaseInsensitive);
}

const Parametro* DeclaracaoFiltros::procura(const QString& nome) const {
    // The name is trimmed, and hidden parameters are skipped. The first parameter in declaration
    // order whose name or one of its apelidos matches, ignoring case, wins.
    const QString n = nome.trimmed();
    for (const Parametro& p : parametros_) {
        if (p.oculto)
            continue;
        if (p.nome.compare(n, Qt::CaseInsensitive) == 0)
            return &p;
        for (const QString& a : p.apelidos)
            if (a.compare(n, Qt::CaseInsensitive) == 0)
                return &p;
    }
    return nullptr;
}

ValoresFiltros DeclaracaoFiltros::padroes() const {
    ValoresFiltros v;
    for (const Parametro& p : parametros_) {
        // Hidden parameters get values too. A Data with no default starts today, and a Periodo
        // starts as [switch from its default, today, today], the shape that le, valida and vincula
        // expect.
        if (p.tipo == TipoParametro::Data && p.padrao.isNull())
            v.define(p.nome, QDate::currentDate());
        else if (p.tipo == TipoParametro::Periodo)
            v.define(p.nome, QVariantList{p.padrao.toBool(), QDate::currentDate(), QDate::currentDate()});
        else
            v.define(p.nome, p.padrao);
    }
    return v;
}

QVariant DeclaracaoFiltros::dataAbate(const ValoresFiltros& v) const {
    // Returns the value of the first Data parameter, hidden or not, and a null QVariant when none
    // is declared. linha below follows the same rule for Linha.
    for (const Parametro& p : parametros_)
        if (p.tipo == TipoParametro::Data)
            return v.valor(p.nome);
    return {};
}

QVariant DeclaracaoFiltros::linha(const ValoresFiltros& v) const {
    for (const Parametro& p : parametros_)
        if (p.tipo == TipoParametro::Linha)
            return v.valor(p.nome);
    return {};
}

std::optional<QString> DeclaracaoFiltros::descricao(const Parametro& p, const QVariant& codigo,
                                                    const ValoresFiltros& v) const {
    const QString texto = codigo.isNull() ? QString() : codigo.toString().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0"))
        return p.todos;
    if (p.sqlDescricao.isEmpty())
        return texto;
    // A path starting with ":/" is loaded from the resources, and anything else is taken as the
    // SQL itself.
    const QString sql = p.sqlDescricao.startsWith(QLatin1String(":/")) ? sqlRecurso(p.sqlDescricao) : p.sqlDescricao;
    Consulta c(sql);
    // CHAVE receives the code as it was given, not the trimmed text.
    vinculaSeUsado(c, sql, QStringLiteral("CHAVE"), codigo);
    vinculaSeUsado(c, sql, QStringLiteral("DATA_ABATE"), dataAbate(v).toDate());
    const QVariant l = linha(v);
    vinculaSeUsado(c, sql, QStringLiteral("LINHA"), l.isNull() ? QVariant(0LL) : l);
    // No row means the code was not found. valida then rejects it, and eco falls back to the raw
    // value.
    if (!c.abrePrimeira())
        return std::nullopt;
    return c.texto(QStringLiteral("descricao"));
}

QVariant DeclaracaoFiltros::le(const Parametro& p, const QString& texto) const {
    const QString t = texto.trimmed();
    // The lowered name is used only in error messages. Errors quote the untrimmed text the user
    // typed.
    const QString nome = p.nome.toLower();
    switch (p.tipo) {
    case TipoParametro::Linha:
        // Line and company have no empty default here: empty text fails leInteiro and throws.
        if (const auto n = leInteiro(t))
            return *n;
        throw ErroVelta(QStringLiteral("Linha de produção inválida: %1 (informe o código da linha).").arg(texto));
    case TipoParametro::Empresa:
        if (const auto n = leInteiro(t))
            return *n;
        throw ErroVelta(QStringLiteral("Empresa inválida: %1 (informe o código da empresa).").arg(texto));
    case TipoParametro::Numero:
        if (t.isEmpty())
            return 0LL;
        if (const auto n = leInteiro(t))
            return *n;
        throw ErroVelta(QStringLiteral("%1 inválido no parâmetro %2: %3 (informe um número inteiro).")
                            .arg(p.rotulo, nome, texto));
    case TipoParametro::Codigo:
        // A textual code is returned trimmed, as it is, and empty text stays empty here, not 0.
        if (p.textual)
            return t;
        if (t.isEmpty())
            return 0LL;
        if (const auto n = leInteiro(t))
            return *n;
        throw ErroVelta(QStringLiteral("Código inválido no parâmetro %1: %2 (informe um número inteiro).").arg(nome, texto));
    case TipoParametro::Data: {
        const QDate d = leData(t);
        if (!d.isValid())
            throw ErroVelta(QStringLiteral("Data inválida no parâmetro %1: %2 (use dd/mm/aaaa ou aaaa-mm-dd).").arg(nome, texto));
        return d;
    }
    case TipoParametro::Periodo: {
        // "0" switches the period off. Anything else needs exactly two comma-separated dates, so
        // text with three parts throws even when its first two parts are valid.
        if (t == QLatin1String("0"))
            return QVariantList{false, QDate(), QDate()};
        const QStringList partes = t.split(QLatin1Char(','));
        const QDate inicial = leData(partes.value(0));
        const QDate final_ = leData(partes.value(1));
        if (partes.size() != 2 || !inicial.isValid() || !final_.isValid())
            throw ErroVelta(QStringLiteral("Período inválido no parâmetro %1: %2 (use dd/mm/aaaa,dd/mm/aaaa "
                                           "ou 0 para não filtrar).").arg(nome, texto));
        return QVariantList{true, inicial, final_};
    }
    case TipoParametro::Memo: {
        QVariantList lista;
        // Empty parts are skipped, so "1,,2" gives [1, 2] and empty text gives an empty list, that
        // is, no filter. Each numeric item is trimmed by leInteiro.
        for (const QString& item : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (p.textual) {
                lista << item.trimmed();
                continue;
            }
            const auto n = leInteiro(item);
            if (!n)
                throw ErroVelta(QStringLiteral("O valor \"%1\" da lista %2 (%3) não é um número inteiro.")
                                    .arg(item.trimmed(), p.rotulo, nome));
            lista << *n;
        }
        return lista;
    }
    case TipoParametro::Radio: {
        // Accepts either the index or the item text, ignoring case. Example: with items A and B,
        // "1" and "b" both give 1. The first matching index wins.
        for (int i = 0; i < p.itens.size(); ++i)
            if (t == QString::number(i) || t.compare(p.itens.at(i), Qt::CaseInsensitive) == 0)
                return i;
        QStringList aceitos;
        for (int i = 0; i < p.itens.size(); ++i)
            aceitos << QStringLiteral("%1 (%2)").arg(i).arg(p.itens.at(i));
        throw ErroVelta(QStringLiteral("%1 aceita %2.").arg(nome, aceitos.join(QStringLiteral(" ou "))));
    }
    case TipoParametro::Opcao:
        if (t == QLatin1String("1") || t.compare(QLatin1String("sim"), Qt::CaseInsensitive) == 0)
            return true;
        if (t == QLatin1String("0") || t.compare(QStringLiteral("não"), Qt::CaseInsensitive) == 0)
            return false;
        throw ErroVelta(QStringLiteral("%1 aceita 0 (não) ou 1 (sim).").arg(nome));
    case TipoParametro::Observacao:
        // Free text is returned untrimmed.
        return texto;
    }
    return {};
}

// Stops at the first failing visible parameter and shows a single warning, which by default is
// p.mensagem and for a period is the specific date message.
bool DeclaracaoFiltros::valida(const ValoresFiltros& v) const {
    for (const Parametro& p : parametros_) {
        if (p.oculto)
            continue;
        const QVariant valor = v.valor(p.nome);
        bool ok = true;
        QString mensagem = p.mensagem;
        switch (p.tipo) {
        case TipoParametro::Linha:
        case TipoParametro::Empresa:
            // Only a null value fails here, so a line or company of 0 passes.
            ok = !valor.isNull();
            break;
        case TipoParametro::Data:
            ok = valor.toDate().isValid();
            break;
        case TipoParametro::Periodo: {
            const QVariantList l = valor.toList();
            // A period that is switched off is not checked.
            if (!l.value(0).toBool())
                break;
            if (!l.value(1).toDate().isValid()) {
                ok = false;
                mensagem = QStringLiteral("ATENÇÃO! É necessário informar a Data inicial. Por favor verifique.");
            } else if (!l.value(2).toDate().isValid()) {
                ok = false;
                mensagem = QStringLiteral("ATENÇÃO! É necessário informar a Data final. Por favor verifique.");
            } else if (l.value(1).toDate() > l.value(2).toDate()) {
                ok = false;
                mensagem = QStringLiteral("ATENÇÃO! A Data Inicial deverá ser menor ou igual à Data Final. Por favor verifique.");
            }
            break;
        }
        case TipoParametro::Codigo:
            ok = p.sqlDescricao.isEmpty() || descricao(p, valor, v).has_value();
            break;
        default:
            break;
        }
        if (!ok) {
            dialogos().aviso(mensagem);
            return false;
        }
    }
    return true;
}

void DeclaracaoFiltros::vincula(Consulta& c, const QString& sql, const ValoresFiltros& v) const {
    // Every parameter is bound, hidden ones included, when its placeholder appears in the SQL.
    for (const Parametro& p : parametros_) {
        const QVariant valor = v.valor(p.nome);
        switch (p.tipo) {
        case TipoParametro::Periodo: {
            const QVariantList l = valor.toList();
            // The flag and both dates are always bound. When the period is off, the dates are
            // whatever the list holds, and are invalid after le("0").
            vinculaSeUsado(c, sql, p.sinalizador, l.value(0).toBool() ? 1 : 0);
            vinculaSeUsado(c, sql, p.nome, l.value(1).toDate());
            vinculaSeUsado(c, sql, p.nomeFinal, l.value(2).toDate());
            break;
        }
        case TipoParametro::Memo:
            // Only the flag goes into the query: 0 for an empty list, 1 otherwise. The items
            // themselves are stored by gravaMultiplos.
            vinculaSeUsado(c, sql, p.sinalizador, valor.toList().isEmpty() ? 0 : 1);
            break;
        case TipoParametro::Opcao:
            vinculaSeUsado(c, sql, p.nome, valor.toBool() ? 1 : 0);
            break;
        case TipoParametro::Numero:
            // A null number is bound as 0, which matches the "0 for all" convention.
            vinculaSeUsado(c, sql, p.nome, valor.isNull() ? QVariant(0LL) : valor);
            break;
        default:
            vinculaSeUsado(c, sql, p.nome, valor);
            break;
        }
    }
}

void DeclaracaoFiltros::gravaMultiplos(const ValoresFiltros& v) const {
    for (const Parametro& p : parametros_) {
        if (p.tipo != TipoParametro::Memo)
            continue;
        // The key is cleared before the items are inserted, so an empty list leaves it empty
        // rather than keeping items from an earlier run.
        LimpaClausulaIn(p.chave);
        for (const QVariant& item : v.valor(p.nome).toList())
            InsereClausulaIn(p.chave, item);
    }
}

QVector<QPair<QString, QString>> DeclaracaoFiltros::eco(const ValoresFiltros& v) const {
    QVector<QPair<QString, QString>> linhas;
    for (const Parametro& p : parametros_) {
        if (p.oculto)
            continue;
        const QVariant valor = v.valor(p.nome);
        // A display text stored in the values wins over everything below. With one set, even Opcao
        // and Observacao parameters and a switched-off period are echoed.
        QString texto = v.exibicao(p.nome);
        if (texto.isEmpty()) {
            switch (p.tipo) {
            case TipoParametro::Data:
                texto = textoData(valor);
                break;
            case TipoParametro::Periodo: {
                const QVariantList l = valor.toList();
                // A switched-off period is left out of the echo altogether.
                if (!l.value(0).toBool())
                    continue;
                texto = QStringLiteral("%1 a %2").arg(textoData(l.value(1)), textoData(l.value(2)));
                break;
            }
            case TipoParametro::Codigo:
                if (!p.sqlDescricao.isEmpty()) {
                    // If the description query finds nothing, the raw code is shown.
                    texto = descricao(p, valor, v).value_or(valor.toString());
                    break;
                }
                [[fallthrough]];
            case TipoParametro::Numero:
                texto = valor.toString().isEmpty() || valor.toString() == QLatin1String("0") ? QStringLiteral("<Todos>")
                                                                                              : valor.toString();
                break;
            case TipoParametro::Memo: {
                QStringList itens;
                for (const QVariant& item : valor.toList())
                    itens << item.toString();
                texto = itens.isEmpty() ? QStringLiteral("<Todas>") : itens.join(QStringLiteral(", "));
                break;
            }
            case TipoParametro::Radio:
                // An index outside the items gives an empty text, but the line is still added.
                texto = p.itens.value(valor.toInt());
                break;
            case TipoParametro::Opcao:
            case TipoParametro::Observacao:
                continue;
            default:
                texto = valor.toString();
                break;
            }
        }
        linhas.append({p.rotulo + QLatin1Char(':'), texto});
    }
    return linhas;
}

QString DeclaracaoFiltros::ajuda() const {
    QStringList linhas;
    for (const Parametro& p : parametros_) {
        if (p.oculto)
            continue;
        // Each entry is the lowered name followed by any aliases that differ from it, listed once
        // each, ignoring case. Example: "  linha (ou ...)" and then "      Linha Produção: código
        // da linha de produção; obrigatório".
        QString nomes = p.nome.toLower();
        QStringList outros;
        for (const QString& a : p.apelidos)
            if (a.compare(nomes, Qt::CaseInsensitive) != 0 && !outros.contains(a, Qt::CaseInsensitive))
                outros << a;
        if (!outros.isEmpty())
            nomes += QStringLiteral(" (ou ") + outros.join(QStringLiteral(", ")) + QLatin1Char(')');
        QString aceita = textoTipo(p.tipo);
        // For radio parameters, the index = item pairs replace the generic type text.
        if (p.tipo == TipoParametro::Radio) {
            QStringList itens;
            for (int i = 0; i < p.itens.size(); ++i)
                itens << QStringLiteral("%1 = %2").arg(i).arg(p.itens.at(i));
            aceita = itens.join(QStringLiteral(", "));
        }
        QString padrao;
        if (p.tipo == TipoParametro::Data)
            padrao = QStringLiteral("hoje");
        else if (p.tipo == TipoParametro::Radio)
            padrao = QString::number(p.padrao.toInt());
        else if (p.tipo == TipoParametro::Opcao || p.tipo == TipoParametro::Periodo)
            padrao = p.padrao.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else if ((p.tipo == TipoParametro::Linha || p.tipo == TipoParametro::Empresa) && p.todas)
            aceita += QStringLiteral("; padrão: 0 (<Todas>)");
        else if (p.tipo == TipoParametro::Linha || p.tipo == TipoParametro::Empresa)
            aceita += QStringLiteral("; obrigatório");
        if (!padrao.isEmpty())
            aceita += QStringLiteral("; padrão: ") + padrao;
        linhas << QStringLiteral("  %1\n      %2: %3").arg(nomes, p.rotulo, aceita);
    }
    return linhas.join(QLatin1Char('\n'));
}
