#pragma once

#include "checkpoints/dialogos_estacao_linha.h"
#include "checkpoints/ponto1_lote.h"
#include "framework/entradas_estacao.h"
#include "framework/estado_estacao.h"

#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class LeitorSerial;

// The fields of the corral checkpoint, numbered by their function keys.
enum class CampoCurral {
    Nenhum = 0,
    Brinco = 113,
    Lote = 114,
    Sexo = 116,
    Idade = 117,
    Raca = 118,
    Data = 119,
    Confirma = 123,
};

// A finding of the corral against the DIA: checked for the lot's destination (validar) and found.
struct AchadoCurralItem {
    QString motivo;
    bool validar = false;
    bool desclassificado = false;
};

// What the corral window shows.
struct EstadoCurral {
    QDate dataLeitura;
    QString seqLote;
    QString quantidade;
    QString procedencia;
    QString brinco;
    QString sexo;
    QString idadeMeses;
    QString idadeFaixa;
    QVariant idRaca;
    QString seqLeitura;
    QVector<OpcaoLista> racas;
    QStringList legendaIdades;
    LinhasMensagem mensagem;
    CampoCurral campoAtivo = CampoCurral::Nenhum;
    bool dataEditavel = false;
    bool aguardandoBrinco = false;
    QSet<CampoCurral> anomalias;
    bool confirmaHabilitado = false;
    bool leitorAtivo = false;
};

// The corral checkpoint: the day before slaughter, each animal of a lot waiting in the pens is read
// and its sex, age band and breed compared with its DIA; the reading and its findings are recorded
// for the first line checkpoint, which takes the corral's findings over.
class PontoControleCurral : public QObject, public EntradasEstacao {
    Q_OBJECT
public:
    // The lot dialog and the input boxes of Ctrl+Shift+B and Ctrl+Shift+D; not owned.
    explicit PontoControleCurral(DialogosEstacaoLinha& dialogos, QObject* parent = nullptr);
    ~PontoControleCurral() override;

    const EstadoCurral& estado() const { return e_; }
    LeitorSerial* leitor() const { return leitor_; }
    // The slaughter date of the lots read: the day after the reading.
    QDate dataAbateDosLotes() const { return e_.dataLeitura.addDays(1); }

    void abre() override;
    void fecha() override;
    void teclaFuncao(int codigo) override;
    void codigoLido(const QString& codigo) override;
    void pacoteLeitor(const QString& texto);
    // Typing in the tag or age field (kept until Enter or a function key acts on it).
    void textoEditado(CampoCurral campo, const QString& texto);
    // Enter in the tag field, typing in the sex and age fields, a breed chosen.
    void brincoDigitado(const QString& texto);
    void sexoDigitado(const QString& texto);
    void idadeDigitada(const QString& codigo);
    void racaEscolhida(const QVariant& idRaca);
    // Enter in the date field (F8): the reading date typed as dd/MM/yyyy.
    void dataDigitada(const QString& texto);
    // Ctrl+Shift+B: a barcode typed by hand, read as the reader's; Ctrl+Shift+D: the reading date
    // typed (one that is no date gives the server's).
    void codigoBarrasManual() override;
    void alteraDataAbate() override;
    void configuraLeitor();
    void confirma();

signals:
    void estadoMudou();

private:
    struct Dia {
        QVariant idDia;
        QString sexo;
        QVariant idFaixa;
        QVariant meses;
        QVariant idRaca;
    };

    void AtivaCampo();
    void DesativaCampos();
    void ProcessaCodigoLido(const QString& texto);
    void ProcessaBrinco(const QString& brinco);
    void CarregaLote(const QVariant& idLote);
    void ValidaMotivosDestino();
    void CalculaSequenciaAbate();
    void LimpaAnimal();
    void ValidaSexo();
    void ValidaIdade();
    void ValidaRaca();
    void PintaAnomalias();
    void AtualizaBotaoConfirma();
    qint64 lidosNaData() const;

    void mudaDataLeitura(QDate data);

    DialogosEstacaoLinha& dialogos_;
    LeitorSerial* leitor_ = nullptr;
    EstadoCurral e_;
    int atalho_ = 0;
    int empresa_ = 0;
    bool buscaSequencia_ = false;
    // Lot.
    QVariant idLote_;
    QVariant idOrdem_;
    QString siglaDestino_;
    qint64 cabecas_ = 0;
    qint64 lidos_ = 0;
    // Animal.
    bool leuBrinco_ = false;
    QString numeroBrinco_;
    std::optional<Dia> dia_;
    QVariant idFaixa_;
    QString resultado_ = QStringLiteral("OK");
    AchadoCurralItem achadoDia_{QStringLiteral("B#D.I.A.")};
    AchadoCurralItem achadoSexo_{QStringLiteral("S#D.I.A.")};
    AchadoCurralItem achadoIdade_{QStringLiteral("I#D.I.A.")};
    AchadoCurralItem achadoRaca_{QStringLiteral("R#D.I.A.")};
    AchadoCurralItem achadoPreAbate_;
};
