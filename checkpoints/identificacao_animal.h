#pragma once

#include "checkpoints/ponto1_lote.h"
#include "framework/entradas_estacao.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class LeitorSerial;

// The message box of the identification station: every outcome has its colour and font size.
struct MensagemIdentificacao {
    enum class Cor { Preta, Vermelha, Verde };
    QString texto;
    Cor cor = Cor::Preta;
    int tamanho = 50;
    bool quebraLinha = false;
};

// What the identification window shows.
struct EstadoIdentificacao {
    QString codigo;              // "Código"
    QString sequenciaAbate;      // "Seq. do Abate": the last number recorded
    QString sequenciaLote = QStringLiteral("?");
    QString numeroLote = QStringLiteral("?");
    QString quantidade = QStringLiteral("-");
    QString destino = QStringLiteral("-");
    QDate dataAbate;
    bool manual = false;         // "<F2> Manual"
    bool loteAutomatico = false;
    bool permiteAlterarSeq = false;
    bool leitorAtivo = false;
    bool aguardandoCanaleta = false;
    MensagemIdentificacao mensagem;
    // "DIA's do Lote" (configuration item VISUALIZAR_GRID_RASTR = 1): the lot's DIAs not recorded.
    bool mostraDiasDoLote = false;
    QStringList diasDoLote;
};

// The animal identification station: every reading of a DIA tag or of a no-tag code ("NR", "SB",
// "SB-EX") records the animal at once with the next slaughter number of the day.
class IdentificacaoAnimal : public QObject, public EntradasEstacao {
    Q_OBJECT
public:
    using EscolheLote = std::function<std::optional<LinhaLote>(const QVector<LinhaLote>&)>;

    explicit IdentificacaoAnimal(QObject* parent = nullptr);
    ~IdentificacaoAnimal() override;

    // The lot search dialog over the day's lots; nothing when cancelled.
    void defineEscolheLote(EscolheLote escolheLote) { escolheLote_ = std::move(escolheLote); }

    const EstadoIdentificacao& estado() const { return e_; }

    void abre() override;
    void fecha() override;
    void teclaFuncao(int codigo) override;
    void codigoLido(const QString& codigo) override;  // keyboard-wedge reader
    // Typing in "Código", and Enter in it.
    void codigoEditado(const QString& texto) { e_.codigo = texto; }
    void codigoDigitado(const QString& texto);
    // A packet of the serial reader.
    void pacoteLeitor(const QString& texto);
    // "<F4> Configurar".
    void configuraLeitor();
    // "<F6> Altera sequência Abate".
    void alteraSequencia();

    LeitorSerial* leitor() const { return leitor_; }

signals:
    void estadoMudou();

private:
    void carregaParametros();
    void mostraLote(const LinhaLote& lote);
    void pesquisaLote();
    bool selecionaLoteAutomatico();
    void atualizaQuantidadeLote();
    void carregaDiasDoLote();
    void processaIdentificacao(const QString& texto);
    qint64 gravaAnimal(const QVariant& idDia, const QVariant& idLote, const QString& brinco,
                       bool manual, qint64 sequenciaInformada);
    void respondeCanaleta(bool desclassifica);
    void confirmaBrincoSemDia();
    void mensagem(const QString& texto, MensagemIdentificacao::Cor cor, int tamanho,
                  bool quebra = false);
    QString tipoSequencia() const;

    EscolheLote escolheLote_;
    LeitorSerial* leitor_ = nullptr;
    EstadoIdentificacao e_;
    int empresa_ = 0;
    bool classificaCanaleta_ = false;
    QVariant idLote_;
    QVariant idOrdem_;
    qint64 quantidadeTotal_ = 0;
    qint64 quantidadeLida_ = 0;
    bool rastreado_ = true;
    qint64 sequenciaInformada_ = 0;
    qint64 ultimoRegistro_ = 0;
    bool esperaF9_ = false;
    QString brincoF9_;
    QVariant loteF9_;
};
