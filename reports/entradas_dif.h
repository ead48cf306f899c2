#pragma once

#include "reports/logica_relatorio.h"

// The final inspection entries (R22, "Inspeção DIF"): the carcasses of a line's day that entered
// the final inspection department, with reason, destination type, mutilation and bruise degree
// and quarter and the weights on entering and leaving, then the entries per reason and per
// destination type.
class EntradasDif : public LogicaRelatorio {
public:
    explicit EntradasDif(const VarianteRelatorio& variante);

    void executa() override;
    std::shared_ptr<Relatorio> relatorio() override;
    const ConjuntoDados& dadosPrincipais() const override { return dados_; }

    // Entries per reason (MOTIVO, QTDE) and per destination type (DESTINO, QTDE); a missing one
    // counts under an empty text.
    const ConjuntoDados& resumoMotivos() const { return motivos_; }
    const ConjuntoDados& resumoDestinos() const { return destinos_; }

private:
    PadraoRelatorio padrao_;
    ConjuntoDados dados_;
    ConjuntoDados motivos_;
    ConjuntoDados destinos_;
};
