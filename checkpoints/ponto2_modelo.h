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

// What the second checkpoint and the chronology point read of a record alike.
struct TRegistroLinha {
    QVariant idRegistroAbate;
    QVariant idOrdemCompraGado;
    QVariant idLoteAbate;
    TDestinoCronologia destino;
    QVariant numeroLoteAbate;
    qint64 quantidadeCbLote = 0;
    QVariant sequenciaLote;
    QVariant sequenciaAbate;
    QString numeroBrinco;
    TIdadePonto2 idade;
    QString descricaoRaca;
    QVariant idDIA;
};

struct TRegistroAbatePonto2 : TRegistroLinha {
    qint64 quantidadeCbCrachaLote = 0;
    QVariant numeroCracha;
    QVariant sexo;
    bool sexoExisteAnomalia = false;
    QVariant idRaca;
    bool racaExisteAnomalia = false;
};
