#pragma once

#include "checkpoints/ponto1_modelo.h"

#include <QString>
#include <QVariant>

// The data of the second line checkpoint. Scalars held as QVariant are Null when not set.

struct TParametrosPonto2 {
    int defaultCompany = 0;
    QVariant modoDesclassificacaoRastreab;
    QString metodoIdentificaAnimalAbate;  // "C": badge read here; "E": label printed at confirmation
    QVariant idLayoutEtqIdentificaAbate;
    QString portaImpressora = QStringLiteral("TSPRN");
    QVariant layout_etiqueta_ativo;       // 0: layout inactive
    QVariant novo_layout;                 // 1: template label engine
    QString ponto_desclass_cronologia;    // "CRO": chronology evaluated here
    int tolerancia_mes = 0;

    bool metodoCracha() const { return metodoIdentificaAnimalAbate == QLatin1String("C"); }
    bool metodoEtiqueta() const { return metodoIdentificaAnimalAbate == QLatin1String("E"); }
};

// A destination's chronology rule.
struct TDestinoCronologia {
    QString siglaDestinoAbate;
    int exigenciaCronologia = 0;
    QVariant mesMinimoCronologia;
    QVariant mesMaximoCronologia;
    QString motivoDesclassCronologia;
    QVariant idDestinoAbate;
};

struct TIdadePonto2 {
    QVariant idFaixa;
    QVariant codigoFaixa;
    QVariant meses;
    bool existeAnomalia = false;
    QVariant faixaInicial;
    QVariant faixaFinal;
};

struct TRegistroAbatePonto2 {
    QVariant idRegistroAbate;
    QVariant idOrdemCompraGado;
    QVariant idLoteAbate;
    TDestinoCronologia destino;
    QVariant numeroLoteAbate;
    qint64 quantidadeCbLote = 0;
    qint64 quantidadeCbCrachaLote = 0;
    QVariant sequenciaLote;
    QVariant sequenciaAbate;
    QVariant numeroCracha;
    QString numeroBrinco;
    QVariant sexo;
    bool sexoExisteAnomalia = false;
    TIdadePonto2 idade;
    QVariant idRaca;
    QString descricaoRaca;
    bool racaExisteAnomalia = false;
    QVariant idDIA;
};
