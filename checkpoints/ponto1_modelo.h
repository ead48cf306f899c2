#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>

#include "checkpoints/normaliza_brinco.h"
#include "framework/estado_estacao.h"

// The data of the first line checkpoint: its parameters, the animal being recorded with its lot
// and anomalies, and the screen's operating state. Scalars held as QVariant are Null when not set.

using TSiglaRastreabilidade = SiglasRastreabilidade;

// True when a parameter read from the database holds the given number (Null never does).
inline bool valeNumero(const QVariant& valor, int numero) {
    return !valor.isNull() && valor.toInt() == numero;
}

struct TParametros {
    int defaultCompany = 0;
    QVariant pontoLeituraCracha;            // 1: badge/label here; 2: at checkpoint #2
    QString metodoIdentificaAnimalAbate;    // "C": badge read; "E": label printed at confirmation
    QVariant idLayoutEtqIdentificaAbate;    // identification label layout
    QString portaImpressora = QStringLiteral("TSPRN");
    QVariant modoDesclassificacaoRastreab;  // 2: anomalies by comparison with the DIA
    QVariant motivoDesclassificacaoCanaleta;
    QVariant utilizaSeqLoteAutomatica;      // 1: the lot follows the day's schedule
    bool buscaSequenciaRastreabilidade = false;
    QVariant permiteAlterarSeq;
    QVariant limpa_brinco_primeiro_ponto;
    QString tipo_leitor;                    // station's reader kind; "L": tag field at once
    QString estacao;
    QString tipo_sequencia_abate;           // "E": numbered per company
    QVariant obriga_raca_primeiro_ponto;
    QVariant informa_genero_primeiro_ponto;
    int tolerancia_mes = 0;
    QVariant utiliza_tolerancia_descl_idade;
    QVariant layout_etiqueta_ativo;         // 0: identification layout inactive
    QVariant exibi_quadro_sequencia_gerada;
    QVariant informar_veiculo_ponto1;
    QString ponto_desclass_cronologia;      // "CAL": chronology evaluated here
    QVariant novo_layout;                   // 1: template label engine
    int NaoAlteraClassifPontoAnt = 0;
    QString portaImpressoraCouro = QStringLiteral("TSPRN");
    QVariant layout_etiqueta_couro;
    QVariant imprimir_etiqueta_couro_p1;
    QVariant layout_etiqueta_couro_ativo;
    QVariant novo_layout_etiqueta_couro;
    int cadastrar_gta_lote_abate = 0;       // 1: DIAs belong to the lot through its GTAs
    int abate_genero_nao_negociado = 1;     // 0: only the purchase order's genera
    QString codigoPaisEmpresa;              // "5860": the tag number is the slaughter sequence

    bool modoComparacao() const { return valeNumero(modoDesclassificacaoRastreab, 2); }
    bool crachaNestePonto() const { return valeNumero(pontoLeituraCracha, 1); }
    bool metodoCracha() const { return metodoIdentificaAnimalAbate == QLatin1String("C"); }
    bool metodoEtiqueta() const { return metodoIdentificaAnimalAbate == QLatin1String("E"); }
};

struct TDestino {
    QString siglaDestinoAbate;  // effective (downgraded) destination code
    int exigenciaCronologia = 0;
    QVariant mesMinimoCronologia;
    QVariant mesMaximoCronologia;
    QString motivoDesclassCronologia;
    QString siglaDestinoRebaixada;
};

struct TAnomaliaItem {
    QString siglaMotivo;
    bool validar = false;          // the motive disqualifies for the lot's destination
    bool desclassificado = false;  // the animal has the anomaly
    QString resultadoClassificacao;

    bool conta() const { return validar && desclassificado; }
};

struct TAnomalia {
    QString formaClassificacao = QStringLiteral("GTA");  // "DIA" or "GTA"
    QVector<TAnomaliaItem> preAbate;
    TAnomaliaItem DIA, sexo, idade, raca, cronologia;
    bool validarPreAbate = false;
    bool desclassificadoPreAbate = false;
    bool desclassificadoCanaleta = false;
    TAnomaliaItem sexoRecebimento;
};

struct TIdade {
    QVariant idFaixa;
    QVariant codigoFaixa;
    QVariant meses;
    QVariant faixaInicial;
    QVariant faixaFinal;
};

struct TRaca {
    QVariant idRaca;
    QString descricao;
};

struct TEspecieGado {
    QVariant idEspecieGado;
    QString descricao;
};

struct TDia {
    QVariant idDIA;
    QVariant sexo;
    TIdade idade;
    TRaca Raca;
};

struct TGta {
    qint32 qtdMacho = 0;
    qint32 qtdFemea = 0;
    std::array<qint32, 5> faixaM{};  // faixa1_m .. faixa5_m
    std::array<qint32, 5> faixaF{};  // faixa1_f .. faixa5_f
    double qtdDIAGTA = 0;
};

struct TTipificacao {
    QVariant idTipificacao;
    QString descricao;
};

struct TQualidade {
    QVariant idQualidade;
    QString descricao;
};

struct TRegistroAbate {
    QVariant idRegistroAbate;
    QVariant idOrdemCompraGado;
    QVariant idLoteAbate;
    TDestino destino;
    QVariant numeroLoteAbate;
    qint64 quantidadeCbLote = 0;         // heads in the lot
    qint64 quantidadeCbAbatidaLote = 0;  // heads already recorded
    QVariant sequenciaLote;              // position of the lot in the day's schedule
    qint64 sequenciaAbate = 0;
    QString numeroCracha;
    QString numeroBrinco;
    QString resultadoClassificacao;      // "EX", "NE" or "NR"
    QString sexo;
    TIdade idade;
    TRaca raca;
    TEspecieGado especie;
    TDia DIA;
    TGta Gta;
    TAnomalia anomalias;
    QVariant idLinhaAbate;
    QVariant id_recebimento_gado;
    qint64 qtdeMachoRecebimento = 0;
    qint64 qtdeFemeaRecebimento = 0;
    QString tagRFID;
    TTipificacao Tipificacao;
    TQualidade Qualidade;
    qint32 ImprimirEtiquetaCouro = 0;

    bool temLote() const { return !idLoteAbate.isNull() && idLoteAbate.toLongLong() != 0; }
    bool loteEncerrado() const { return quantidadeCbAbatidaLote >= quantidadeCbLote; }
};

struct TOperacao {
    int atalhoAcionado = 0;
    bool selecionouLoteAbate = false;
    int brincoManual = 0;
    bool leuBrinco = false;
    bool leuCracha = false;
    bool erroLeituraRFID = false;
};
