#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <vector>

// Writes a PDF file object by object: numbers are reserved ahead (a page names its resources
// before they are written), streams are compressed, the cross-reference table closes the file.
class EscritorPdf {
public:
    // Raises ErroVelta when the file cannot be created.
    explicit EscritorPdf(const QString& arquivo);

    int reserva();
    void objeto(int numero, const QByteArray& corpo);
    // A stream; `dicionario` holds the entries besides its length and filter.
    void fluxo(int numero, const QByteArray& dados, const QByteArray& dicionario = {});
    // Writes the cross-reference table and the trailer. Raises ErroVelta when the file could not be
    // written whole.
    void fecha(int catalogo, int informacoes);

    // A text string for the document's information (UTF-16, so accents survive).
    static QByteArray texto(const QString& t);

private:
    void escreve(QByteArrayView b);
    void escreve(const QByteArray& b) { escreve(QByteArrayView(b)); }

    QFile arquivo_;
    qint64 posicao_ = 0;
    std::vector<qint64> posicoes_{0};  // by object number; 0 for the free object 0
};

// Appends a number the way content streams want it: at most two decimals, no exponent.
void acrescentaNumero(QByteArray& destino, double valor);
