#pragma once

#include "module/conjunto_dados.h"
#include "reports/padrao_relatorio.h"
#include "reports/parametros_relatorio.h"
#include "reports/relatorio.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QString>
#include <QSet>
#include <functional>
#include <memory>

class Consulta;

// One member of a report family: its export, its caption ("R01 - title"; the code before " - "
// prints apart from the title), the filters it shows (all when empty) and the fixed values of
// the family's filters it does not show.
struct VarianteRelatorio {
    QString exportacao;
    QString legenda;
    QStringList filtros;
    QMap<QString, QVariant> fixos;

    QString codigo() const;
    QString titulo() const;
};
inline VarianteRelatorio variante(QString exportacao, QString legenda, QStringList filtros = {},
                                  QMap<QString, QVariant> fixos = {}) {
    return {std::move(exportacao), std::move(legenda), std::move(filtros), std::move(fixos)};
}

// The logic of one report screen, without widgets: its declared filters, the checks, the queries
// and the layout. The screen and the headless renderer both drive it.
class LogicaRelatorio {
public:
    LogicaRelatorio(VarianteRelatorio variante, std::vector<Parametro> parametros);
    virtual ~LogicaRelatorio() = default;

    const VarianteRelatorio& variante() const { return variante_; }
    const DeclaracaoFiltros& filtros() const { return filtros_; }
    ValoresFiltros& valores() { return valores_; }
    const ValoresFiltros& valores() const { return valores_; }
    QVariant valor(const QString& nome) const { return valores_.valor(nome); }

    // A filter by name or alias as text (dates "dd/mm/yyyy" or "yyyy-mm-dd"). Raises ErroVelta
    // on an unknown or repeated name or a value that cannot be read.
    void defineParametro(const QString& nome, const QString& valor);
    // Checks the filters; on a missing or wrong value warns through the dialogs and returns false.
    virtual bool valida() { return filtros_.valida(valores_); }
    // Shown instead of the report when the main data is empty; empty: the report runs anyway.
    virtual QString mensagemSemDados() const { return {}; }
    // Writes the memo lists to their multi-value keys, then executa().
    void roda();
    // Runs the queries (the SQL prepared, the filters bound).
    virtual void executa() = 0;
    // The layout over the data executa() read.
    virtual std::shared_ptr<Relatorio> relatorio() = 0;
    // The main data set (the spreadsheet export).
    virtual const ConjuntoDados& dadosPrincipais() const = 0;

    // The report's parameters the SQL names, bound from the filters.
    void vincula(Consulta& consulta, const QString& sql) const { filtros_.vincula(consulta, sql, valores_); }
    // Runs an SQL resource with the filters bound.
    ConjuntoDados consulta(const QString& recurso) const;
    // Reads the chosen line ("id - description", echoed in the header) and returns its company.
    QVariant leLinha();
    // The page frame: title and code of the variant, logo, user, emission date of the company.
    PadraoRelatorio padrao(const QVariant& codigoEmpresa);

    // The company logo, read once per screen; a null image when there is none.
    QImage logotipo();
    // "Emissão:" prints only when the company's data_emissao_relatorio is 1.
    static bool leImprimiDataEmissao(const QVariant& codigoEmpresa);

    // The clock of the emission date (injected by tests).
    void defineRelogio(std::function<QDateTime()> relogio) { relogio_ = std::move(relogio); }
    QDateTime agora() const { return relogio_ ? relogio_() : QDateTime::currentDateTime(); }

private:
    VarianteRelatorio variante_;
    DeclaracaoFiltros filtros_;
    ValoresFiltros valores_;
    QSet<QString> definidos_;
    bool logotipoLido_ = false;
    QImage logotipo_;
    std::function<QDateTime()> relogio_;
};

// The report exports that can be rendered without a screen.
namespace RegistroRelatorios {
using Fabrica = std::function<std::unique_ptr<LogicaRelatorio>()>;
bool registra(const QString& exportacao, Fabrica fabrica);
void guardaVariante(const VarianteRelatorio& v);
// A family member registered with its logic class (one line of the catalogue).
template <class Logica>
bool registraVariante(const VarianteRelatorio& v) {
    guardaVariante(v);
    return registra(v.exportacao, [v] { return std::make_unique<Logica>(v); });
}
// The catalogue line of an export; raises ErroVelta when there is none.
VarianteRelatorio variante(const QString& exportacao);
std::unique_ptr<LogicaRelatorio> cria(const QString& exportacao);
QStringList exportacoes();
// The filters of an export, one per line, for "report EXPORT --help".
QString ajuda(const QString& exportacao);
}  // namespace RegistroRelatorios

// Runs a report export with the given filters and writes its PDF and/or CSV. Raises ErroVelta
// (unknown export, bad parameter, failed check) or ErroBanco.
void geraRelatorio(const QString& exportacao, const QMap<QString, QString>& parametros,
                   const QString& arquivoPdf, const QString& arquivoCsv,
                   const std::function<void(const QString&)>& progresso = {});
