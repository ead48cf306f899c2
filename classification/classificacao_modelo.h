#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

// The data of the final classification. Scalars held as QVariant are Null when not set.

// The plant parameters of the final classification (one row of velta_pec.parametros).
struct TParametrosClassificacao {
    int defaultCompany = 0;
    QVariant layoutEtiquetaClassificacao;
    int quantidadeEtiquetas = 1;
    int utilizaEndClassFinal = 0;
    int informaGeneroPrimeiroPonto = 0;
    int modoClassificacaoFinal = 0;          // 0 before weighing, 2 waits for the weighing
    int layoutAtivo = 0;
    int solicitaSenhaClassFinal = 1;
    int manterFocoClassFinal = 1;
    int informarIdadeClassifFinal = 0;
    int toleranciaMes = 0;
    int utilizaToleranciaDesclIdade = 0;
    int localImpEtqRastreabilidade = 0;
    int utilizaEtiquetasSimultaneas = 0;
    int imprimirP1Traseiro = 1, imprimirP1PontaAgulha = 1, imprimirP1Dianteiro = 1;
    int imprimirP2Traseiro = 0, imprimirP2PontaAgulha = 0, imprimirP2Dianteiro = 0;
    int utilizaApontamentoOcorrencia = 0;
    QString pontoDesclassCronologia;
    int utilizaDesclassificacaoBanda = 0;    // 1: sides classified separately
    int validaDestinoCamara = 0;
    int validaClassifFinalBanda = 0;
    int confirmarGeneroClasFinal = 0;
    int utilizaClassAutoCarcaca = 0;         // 0 operator, 1 stored on the record, 2 service
    QVariant idApiClassAutoCarcaca;
    QString descApiClassAutoCarcaca;
    QString metodoIdentificaAnimalAbate;     // "C": the badge as typed
    QVariant idQualidadeCarcacaIa;
    QString descrQualPadraoCarcaca;
    int utilizaPlanoArmazenagem = 0;         // of the production line

    bool metodoCracha() const { return metodoIdentificaAnimalAbate == QLatin1String("C"); }
    bool bandasSeparadas() const { return utilizaDesclassificacaoBanda == 1; }
    bool enderecoAqui() const { return utilizaEndClassFinal == 1 && utilizaPlanoArmazenagem == 0; }
    bool painelIdade() const { return informarIdadeClassifFinal == 1; }
    // The gender is asked here (the rule of the gender field).
    bool generoAtivo() const {
        return !(informaGeneroPrimeiroPonto == 0 ||
                 (informaGeneroPrimeiroPonto == 1 && confirmarGeneroClasFinal == 0));
    }
};

// The slaughter record being classified, with its lot and destination.
struct TRegistroClassificacao {
    qint64 idRegistroAbate = 0;
    qint64 idLoteAbate = 0;
    qint64 sequenciaAbate = 0;
    QString cracha;
    QVariant idEspecie;
    QVariant idIdade;
    QVariant idDia;
    QVariant idRaca;
    QString sexo;
    QVariant idCarcacaPesagem;
    QVariant idClassificacaoAuto, idClassificacaoAutoB;
    QVariant idQualidade, idQualidadeB;
    int classificado = 0;
    int classificadoBandaB = 0;
    QString numeroLote;
    QString sequenciaLote;
    QVariant idDestinoAbate;
    QString siglaDestino;
    int exigenciaCronologia = 0;
    QVariant mesMinimoCronologia, mesMaximoCronologia;
    QString motivoDesclassCronologia;
    QString procedenciaFinal, procedenciaFinalB;
};

// What the operator chose for the carcass (ids; Null when not chosen).
struct TEscolhasClassificacao {
    QVariant idEspecie;
    QVariant idTipificacao;          // destination type
    QVariant idTipificacaoCarcaca;
    QVariant idQualidade;
    QVariant idIdade;
    QVariant idEndereco;
};

// A quality occurrence noted for the carcass being classified.
struct OcorrenciaPendente {
    int idOcorrencia = 0;
    QString banda;
    QString codigo;
};
