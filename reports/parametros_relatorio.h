#pragma once

#include "reports/filtros_relatorio.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class Consulta;
class DeclaracaoFiltros;
class ValoresFiltros;

// The lookup F3 opens on a memo or a code, built from the filters as the window holds them (the
// lots of the chosen date and line); nothing, after its own warning, when it cannot open yet.
using FontePesquisa = std::function<std::optional<PesquisaFiltro>(const DeclaracaoFiltros&, const ValoresFiltros&)>;

// A report's filters, each declared once. From the one list come the parameter window, the
// headless "--param" reading, the checks, the bindings, the multi-value writes, the header echo
// and the command-line help.

enum class TipoParametro {
    Linha,       // production line (id); the company of the emission-date rule
    Empresa,     // company code, preset to the current one
    Data,        // one date, today by default
    Periodo,     // initial and final dates with an on/off flag
    Numero,      // a whole number such as a lot sequence; 0 stands for every value
    Codigo,      // a code with a lookup (F3) that also shows its description
    Memo,        // a list picked with a multi-select lookup (F3), written under a velta.clausula_in key
    Radio,       // radio group; the value is the index of the chosen item
    Opcao,       // check box, bound as 0 or 1
    Observacao,  // free text printed on the report
};

struct Parametro {
    TipoParametro tipo = TipoParametro::Data;
    QString nome;          // the bound SQL parameter and the headless name
    QStringList apelidos;  // further names the headless command accepts
    QString rotulo;        // the window's label and the header echo
    QString objeto;        // the widget's object name
    QVariant padrao;       // a null default makes the filter required (line, company, date)
    QString mensagem;      // the warning when it is missing or invalid
    QStringList itens;     // Radio: the items' texts
    int chave = 0;         // Memo: the velta.clausula_in key
    QString sinalizador;   // Memo: the 0/1 flag parameter ("FILTRARLOTE"); Periodo: its on/off flag
    QString nomeFinal;     // Periodo: the final date's parameter (nome holds the initial one)
    bool textual = false;  // Memo and Codigo: text values instead of numbers
    bool oculto = false;   // a family member without this filter: its fixed value is bound
    bool todas = false;    // Linha and Empresa: "<Todas>" (0) leads the list and is the default
    // Memo and Codigo: the lookup F3 opens. A memo's lookup has a first column "SEL"; a code's
    // returns the code in its first column.
    FontePesquisa pesquisa;
    // Codigo: the description beside the code, from SQL (a resource ":/..." or text) reading the
    // code as :CHAVE (and, when it names them, :DATA_ABATE and :LINHA from the date and line
    // filters) into a column "descricao"; no row: no record has that code. Empty: no lookup of
    // the description, the code is shown as typed.
    QString sqlDescricao;
    QString todos = QStringLiteral("<Todos>");  // Codigo: what code 0 (every record) reads as

    Parametro& aceita(QStringList nomes) { apelidos = std::move(nomes); return *this; }
    Parametro& objetoTela(QString nomeObjeto) { objeto = std::move(nomeObjeto); return *this; }
    Parametro& padraoValor(QVariant v) { padrao = std::move(v); return *this; }
    Parametro& aviso(QString texto) { mensagem = std::move(texto); return *this; }
    Parametro& texto() { textual = true; return *this; }
    Parametro& comTodas() { todas = true; padrao = 0LL; return *this; }
    Parametro& chaveMultipla(int n) { chave = n; return *this; }
};

// The declarations of the common filters.
namespace Filtro {
Parametro linha(QString nome = QStringLiteral("ID_LINHA_PRODUCAO"));
Parametro empresa(QString nome = QStringLiteral("CODIGO_EMPRESA"));
Parametro data(QString nome, QString rotulo);
Parametro periodo(QString inicial, QString final_, QString sinalizador, QString rotulo);
Parametro numero(QString nome, QString rotulo);
Parametro codigo(QString nome, QString rotulo, FontePesquisa pesquisa, QString sqlDescricao = {});
Parametro memo(QString nome, QString rotulo, int chave, QString sinalizador, FontePesquisa pesquisa);
// A lookup that needs no filter.
template <class F>
    requires std::is_invocable_r_v<std::optional<PesquisaFiltro>, F>
Parametro memo(QString nome, QString rotulo, int chave, QString sinalizador, F pesquisa) {
    return memo(std::move(nome), std::move(rotulo), chave, std::move(sinalizador),
                FontePesquisa([f = std::move(pesquisa)](const DeclaracaoFiltros&, const ValoresFiltros&) { return f(); }));
}

// The standard lookups, declared once for every report that has them. The memos write their
// values under their velta.clausula_in key and bind their 0/1 flag; the codes bind their value
// (0 for every record) and show the record's description beside it.
// "Lote": lot sequences of the day (the date first), of the chosen line's company; key 4.
Parametro lotes(QString sinalizador = QStringLiteral("FILTRARLOTE"), int chave = 4);
// "Câmara": chambers of the chosen line's company; key 2 (older screens 1).
Parametro camaras(QString sinalizador = QStringLiteral("FILTRARCAMARA"), int chave = 2);
// "Habilitação": habilitation codes as text, in priority order; key 3.
Parametro habilitacoes(QString sinalizador = QStringLiteral("FILTRARPROCEDENCIA"), int chave = 3);
// One lot of the day by its sequence, one habilitation or one chamber by its id.
Parametro lote(QString nome = QStringLiteral("SEQUENCIA"));
Parametro habilitacao(QString nome = QStringLiteral("ID_DESTINO_ABATE"));
Parametro camara(QString nome = QStringLiteral("ID_CAMARA"));
Parametro radio(QString nome, QString rotulo, QStringList itens, int padrao = 0);
Parametro opcao(QString nome, QString rotulo, bool padrao = false);
Parametro observacao(QString nome = QStringLiteral("OBSERVACAO"));
}  // namespace Filtro

// Typed values by declared name: Linha, Empresa, Numero qlonglong; Data QDate; Periodo
// QVariantList{ativo, inicial, final}; Codigo text or number; Memo QVariantList; Radio int;
// Opcao bool; Observacao QString. A shown text (the line's description) may go with a value.
class ValoresFiltros {
public:
    void define(const QString& nome, const QVariant& valor) { valores_[nome] = valor; }
    QVariant valor(const QString& nome) const { return valores_.value(nome); }
    bool contem(const QString& nome) const { return valores_.contains(nome); }
    void defineExibicao(const QString& nome, const QString& texto) { exibicao_[nome] = texto; }
    QString exibicao(const QString& nome) const { return exibicao_.value(nome); }

private:
    QMap<QString, QVariant> valores_;
    QMap<QString, QString> exibicao_;
};

class DeclaracaoFiltros {
public:
    DeclaracaoFiltros() = default;
    explicit DeclaracaoFiltros(std::vector<Parametro> parametros);

    const std::vector<Parametro>& parametros() const { return parametros_; }
    // Hides the filters a family member does not show (all shown when the list is empty).
    void mostraSo(const QStringList& nomes);
    // By name or alias, ignoring case; nullptr when not declared.
    const Parametro* procura(const QString& nome) const;
    // The defaults of every filter (dates: today).
    ValoresFiltros padroes() const;

    // The first declared date and line (the lookups of lots read them); null when none.
    QVariant dataAbate(const ValoresFiltros& v) const;
    QVariant linha(const ValoresFiltros& v) const;
    // Codigo: the description of a code, the parameter's "<Todos>" for 0 or empty; nothing when
    // no record has that code.
    std::optional<QString> descricao(const Parametro& p, const QVariant& codigo, const ValoresFiltros& v) const;

    // Reads a headless value; raises ErroVelta with a message that names the filter and says
    // what it accepts.
    QVariant le(const Parametro& p, const QString& texto) const;
    // Warns (through the dialogs) about the first missing or invalid filter (a code no record
    // has among them).
    bool valida(const ValoresFiltros& v) const;
    // Binds the filters whose parameters the SQL names (memos bind their flag).
    void vincula(Consulta& consulta, const QString& sql, const ValoresFiltros& v) const;
    // Refills the multi-value keys of the memos.
    void gravaMultiplos(const ValoresFiltros& v) const;
    // "Label:" and value of each filter in use, for the page header.
    QVector<QPair<QString, QString>> eco(const ValoresFiltros& v) const;
    // One line per filter for "report EXPORT --help".
    QString ajuda() const;

private:
    std::vector<Parametro> parametros_;
};

QString textoTipo(TipoParametro tipo);
