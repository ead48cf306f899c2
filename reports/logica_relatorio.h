#pragma once

#include "module/conjunto_dados.h"
#include "reports/relatorio.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

// The logic of one report screen, without widgets: its filters as named parameters, the checks,
// the queries and the layout. The screen and the headless renderer both drive it.
class LogicaRelatorio {
public:
    virtual ~LogicaRelatorio() = default;

    // A filter by name as text (dates "dd/mm/yyyy" or "yyyy-mm-dd"). Raises ErroVelta on an
    // unknown name or a value that cannot be read.
    virtual void defineParametro(const QString& nome, const QString& valor) = 0;
    // Checks the filters; on a missing or wrong value warns through the dialogs and returns false.
    virtual bool valida() = 0;
    // Runs the queries (the SQL prepared, the filters bound).
    virtual void executa() = 0;
    // The layout over the data executa() read.
    virtual std::shared_ptr<Relatorio> relatorio() = 0;
    // The main data set (the spreadsheet export).
    virtual const ConjuntoDados& dadosPrincipais() const = 0;

    // The company logo, read once per screen; a null image when there is none.
    QImage logotipo();
    // "Emissão:" prints only when the company's data_emissao_relatorio is 1.
    static bool leImprimiDataEmissao(const QVariant& codigoEmpresa);

    // The clock of the emission date (injected by tests).
    void defineRelogio(std::function<QDateTime()> relogio) { relogio_ = std::move(relogio); }
    QDateTime agora() const { return relogio_ ? relogio_() : QDateTime::currentDateTime(); }

protected:
    static QDate leData(const QString& nome, const QString& valor);

private:
    bool logotipoLido_ = false;
    QImage logotipo_;
    std::function<QDateTime()> relogio_;
};

// The report exports that can be rendered without a screen.
namespace RegistroRelatorios {
using Fabrica = std::function<std::unique_ptr<LogicaRelatorio>()>;
bool registra(const QString& exportacao, Fabrica fabrica);
std::unique_ptr<LogicaRelatorio> cria(const QString& exportacao);
QStringList exportacoes();
}  // namespace RegistroRelatorios

// Runs a report export with the given filters and writes its PDF and/or CSV. Raises ErroVelta
// (unknown export, bad parameter, failed check) or ErroBanco.
void geraRelatorio(const QString& exportacao, const QMap<QString, QString>& parametros,
                   const QString& arquivoPdf, const QString& arquivoCsv,
                   const std::function<void(const QString&)>& progresso = {});
