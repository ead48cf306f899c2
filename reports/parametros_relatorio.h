#pragma once

#include "reports/filtros_relatorio.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class Consulta;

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
    // Memo and Codigo: the lookup F3 opens (nothing after its own warning when it cannot open).
    std::function<std::optional<PesquisaFiltro>()> pesquisa;

    Parametro& aceita(QStringList nomes) { apelidos = std::move(nomes); return *this; }
    Parametro& objetoTela(QString nomeObjeto) { objeto = std::move(nomeObjeto); return *this; }
    Parametro& padraoValor(QVariant v) { padrao = std::move(v); return *this; }
    Parametro& aviso(QString texto) { mensagem = std::move(texto); return *this; }
    Parametro& texto() { textual = true; return *this; }
    Parametro& comTodas() { todas = true; padrao = 0LL; return *this; }
};

// The declarations of the common filters.
namespace Filtro {
Parametro linha(QString nome = QStringLiteral("ID_LINHA_PRODUCAO"));
Parametro empresa(QString nome = QStringLiteral("CODIGO_EMPRESA"));
Parametro data(QString nome, QString rotulo);
Parametro periodo(QString inicial, QString final_, QString sinalizador, QString rotulo);
Parametro numero(QString nome, QString rotulo);
Parametro codigo(QString nome, QString rotulo, std::function<std::optional<PesquisaFiltro>()> pesquisa);
Parametro memo(QString nome, QString rotulo, int chave, QString sinalizador,
               std::function<std::optional<PesquisaFiltro>()> pesquisa);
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

    // Reads a headless value; raises ErroVelta with a message that names the filter and says
    // what it accepts.
    QVariant le(const Parametro& p, const QString& texto) const;
    // Warns (through the dialogs) about the first missing or invalid filter.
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
