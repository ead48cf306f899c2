#pragma once

#include "reports/logica_relatorio.h"
#include "reports/tcf_print_form7.h"

#include <map>
#include <memory>

class QRadioButton;

// The parameter window of a declared report: one widget per shown filter, in declaration order
// (which is also the tab order), F3 on the lookups, "<Todas>" beside empty memos.
class TF_RelatorioDeclarado : public TCF_Print_Form7 {
    Q_OBJECT
public:
    explicit TF_RelatorioDeclarado(std::unique_ptr<LogicaRelatorio> logica, QWidget* parent = nullptr);
    ~TF_RelatorioDeclarado() override;

    LogicaRelatorio& logicaRelatorio() { return *logica_; }
    // The widget of a declared filter (nullptr when the variant does not show it).
    QWidget* campo(const QString& nome) const;
    QRadioButton* botaoRadio(const QString& nome, int indice) const;

    // Passes the filters to the logic; false (after a warning) when they are not valid.
    bool preparaLogica();

protected:
    void showEvent(QShowEvent* evento) override;
    void executaRelatorio(QObject* sender) override;

private:
    QWidget* criaCampo(const Parametro& p);
    void leCampo(const Parametro& p);
    // Passes the filters that read without a warning (all but numbers and codes) to the logic.
    void leCamposSemAviso();
    // A memo's or code's lookup over the filters as the window holds them.
    std::function<std::optional<PesquisaFiltro>()> pesquisaComFiltros(const Parametro& p);
    // The description of a typed code, or nothing after its warning.
    std::optional<QString> descreveCodigo(const QString& nome, const QString& texto);

    std::unique_ptr<LogicaRelatorio> logica_;
    std::map<QString, QWidget*> campos_;
    bool iniciado_ = false;
};
