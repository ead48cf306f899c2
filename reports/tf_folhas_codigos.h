/*
 * Windows for the code sheets and the traceability template, each the declared report window
 * around its own sheet logic. Each constructor builds its logic from the registry variant with the
 * given export name, and the base window derives its title from that variant and its object name
 * from the export name ("Ex_F_X" becomes "F_X").
 */
#pragma once

#include "reports/folhas_codigos.h"
#include "reports/tf_relatorio_declarado.h"

#include <QRadioButton>

// The code sheet screens: the declared report window over each sheet's logic.

class TF_CodigosClassificacao : public TF_RelatorioDeclarado {
    Q_OBJECT
public:
    explicit TF_CodigosClassificacao(QWidget* parent = nullptr)
        : TF_RelatorioDeclarado(std::make_unique<FolhaCodigosClassificacao>(
                                    RegistroRelatorios::variante(QStringLiteral("Ex_F_CodigosClassificacao"))),
                                parent) {}
};

class TF_CodigoSexoIdade : public TF_RelatorioDeclarado {
    Q_OBJECT
public:
    explicit TF_CodigoSexoIdade(QWidget* parent = nullptr)
        : TF_RelatorioDeclarado(std::make_unique<FolhaCodigoSexoIdade>(
                                    RegistroRelatorios::variante(QStringLiteral("Ex_F_CodigoSexoIdade"))),
                                parent) {}
};

// "Tipo Gabarito" (rgTipo): reasons, sex / age / breed, classification codes, shortcuts.
class TF_ImpressaoGabaritoRastreabilidade : public TF_RelatorioDeclarado {
    Q_OBJECT
public:
    explicit TF_ImpressaoGabaritoRastreabilidade(QWidget* parent = nullptr)
        : TF_RelatorioDeclarado(std::make_unique<GabaritoRastreabilidade>(RegistroRelatorios::variante(
                                    QStringLiteral("Ex_F_ImpressaoGabaritoRastreabilidade"))),
                                parent) {}
    // The TIPO_GABARITO radio button at `item`, counted from 0; nullptr when the variant does not
    // show that filter or has no such button.
    QRadioButton* rgTipo(int item) const { return botaoRadio(QStringLiteral("TIPO_GABARITO"), item); }
    // The cast holds because the constructor gave the base a GabaritoRastreabilidade.
    GabaritoRastreabilidade& logica() { return static_cast<GabaritoRastreabilidade&>(logicaRelatorio()); }
};

class TF_RCodigoNaoConforme : public TF_RelatorioDeclarado {
    Q_OBJECT
public:
    explicit TF_RCodigoNaoConforme(QWidget* parent = nullptr)
        : TF_RelatorioDeclarado(std::make_unique<FolhaCodigoNaoConforme>(
                                    RegistroRelatorios::variante(QStringLiteral("Ex_F_RCodigoNaoConforme"))),
                                parent) {}
};
