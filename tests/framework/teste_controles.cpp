/*
 * Unit tests for the number and document edit controls and the CPF/CNPJ check routines, run
 * without a database. The two check functions are fed a fixed table of texts, each with the
 * expected result for both of them. The widget tests share `Tela`, a Brazilian-Portuguese window
 * holding a `TNumEdit`, a `TkxDBEdit` and a plain focusable widget. The tests type single keys or
 * move focus to that plain widget, then read back the text, caret, value, focus owner and any
 * messages shown.
 */
#include "framework/documento_fiscal.h"
#include "framework/tkx_db_edit.h"
#include "framework/tnum_edit.h"
#include "tests/support/dialogos_roteirizados.h"
#include "tests/support/impressao_qt.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DocumentoFiscalTeste, CpfECnpj) {
    struct Caso {
        const char* texto;
        bool cpf;
        bool cnpj;
    };
    // Each text is checked as CPF and as CNPJ at once, so a valid CPF must also fail as CNPJ and
    // the reverse. Spaces, dots and dashes are skipped: "111 444 777 35" passes as CPF. A slash in
    // a CPF, a trailing letter, or a number made of one repeated digit fails. Text with no digits
    // at all (empty, or " -. ") passes both checks.
    const Caso casos[] = {
        {"529.982.247-25", true, false},
        {"52998224725", true, false},
        {"111 444 777 35", true, false},
        {"529.982.247-24", false, false},
        {"529.982.247", false, false},
        {"529/982.247-25", false, false},
        {"12.345.678/0001-95", false, true},
        {"11.444.777/0001-61", false, true},
        {"11.222.333/0001-81", false, true},
        {"11.222.333/0001-82", false, false},
        {"98.765.432/0001-10", false, false},
        {"", true, true},
        {" -. ", true, true},
        {"abc", false, false},
        {"52998224725x", false, false},
        {"111.111.111-11", false, false},
        {"000.000.000-00", false, false},
        {"00.000.000/0000-00", false, false},
        {"11.111.111/1111-11", false, false},
    };
    for (const Caso& c : casos) {
        // The text is streamed after the assertion so a failure names the case that broke.
        EXPECT_EQ(cpfValido(QString::fromUtf8(c.texto)), c.cpf) << c.texto;
        EXPECT_EQ(cnpjValido(QString::fromUtf8(c.texto)), c.cnpj) << c.texto;
    }
}

namespace {
// The window uses the pt_BR locale, so the number edit takes "," as the decimal mark and "." as
// the thousands separator. `outro` accepts focus, so moving focus to it is how the tests make an
// edit lose focus.
struct Tela {
    QWidget janela;
    TNumEdit* numero;
    TkxDBEdit* documento;
    QWidget* outro;
    Tela() {
        janela.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        numero = new TNumEdit(&janela);
        numero->setLocale(janela.locale());
        documento = new TkxDBEdit(&janela);
        outro = new QWidget(&janela);
        outro->setFocusPolicy(Qt::StrongFocus);
        auto* l = new QVBoxLayout(&janela);
        l->addWidget(numero);
        l->addWidget(documento);
        l->addWidget(outro);
        // The window is shown and activated, and events are processed, so the `setFocus` calls in
        // the tests take effect at once.
        janela.show();
        QApplication::setActiveWindow(&janela);
        numero->setFocus();
        QApplication::processEvents();
    }
    // Sets the whole text, places the caret and clears any selection, so the one key inserts at
    // the caret instead of replacing selected text.
    void digita(const QString& texto, int cursor, QChar tecla) {
        numero->setText(texto);
        numero->setCursorPosition(cursor);
        numero->deselect();
        QTest::keyClicks(numero, QString(tecla));
    }
};
}  // namespace

// A "-" flips the sign wherever the caret is. The caret shifts with the added or removed sign: at
// 2 in "12,00" it ends at 3 in "-12,00". Zero never takes a sign.
TEST(TNumEditTeste, SinalPeloTraco) {
    Tela t;
    t.digita(QStringLiteral("0,00"), 2, QLatin1Char('-'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("0,00"));
    t.digita(QStringLiteral("12,00"), 2, QLatin1Char('-'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("-12,00"));
    EXPECT_EQ(t.numero->cursorPosition(), 3);
    EXPECT_DOUBLE_EQ(t.numero->Value(), -12);
    t.digita(QStringLiteral("-12,00"), 3, QLatin1Char('-'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("12,00"));
    // Negative, caret at the start: only "-" passes.
    t.digita(QStringLiteral("-12,00"), 0, QLatin1Char('5'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("-12,00"));
}

// Two decimal places are kept. In "1,23", a digit at the end (caret 4) is refused, while one typed
// at caret 3 gives "1,29".
TEST(TNumEditTeste, CasasDecimaisESeparador) {
    Tela t;
    t.digita(QStringLiteral("1,23"), 4, QLatin1Char('9'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("1,23"));
    t.digita(QStringLiteral("1,23"), 3, QLatin1Char('9'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("1,29"));
    // "." becomes the decimal comma; with one already there the caret jumps behind it.
    t.digita(QStringLiteral("15"), 2, QLatin1Char('.'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("15,"));
    t.digita(QStringLiteral("1,5"), 0, QLatin1Char(','));
    EXPECT_EQ(t.numero->text(), QStringLiteral("1,5"));
    EXPECT_EQ(t.numero->cursorPosition(), 2);
    // A letter is dropped.
    t.digita(QStringLiteral("12"), 2, QLatin1Char('a'));
    EXPECT_EQ(t.numero->text(), QStringLiteral("12"));
    // With zero decimals, the comma is refused as well.
    t.numero->setDecimals(0);
    t.digita(QStringLiteral("12"), 2, QLatin1Char(','));
    EXPECT_EQ(t.numero->text(), QStringLiteral("12"));
}

TEST(TNumEditTeste, ValorDoTexto) {
    // Text that is not a number reads as 0, and "." is taken as grouping, so "1.234,56" gives
    // 1234.56.
    EXPECT_DOUBLE_EQ(TNumEdit::valorDoTexto(QStringLiteral("abc"), QLatin1Char(',')), 0);
    EXPECT_DOUBLE_EQ(TNumEdit::valorDoTexto(QStringLiteral("1.234,56"), QLatin1Char(',')), 1234.56);
    EXPECT_DOUBLE_EQ(TNumEdit::valorDoTexto(QStringLiteral("-0,5"), QLatin1Char(',')), -0.5);
    Tela t;
    t.numero->setValue(1234.5);
    EXPECT_EQ(t.numero->text(), QStringLiteral("1234,50"));   // focused: plain
    t.outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t.numero->text(), QStringLiteral("1.234,50"));  // not focused: separators
    EXPECT_DOUBLE_EQ(t.numero->Value(), 1234.5);
}

// The value 50 is above `MaxValue` 10. Leaving the field calls `OnOutOfRange` once and focus stays
// in the number edit.
TEST(TNumEditTeste, ForaDaFaixaNaoSai) {
    Tela t;
    t.numero->MinValue = 1;
    t.numero->MaxValue = 10;
    int avisos = 0;
    t.numero->OnOutOfRange = [&](TNumEdit*) { ++avisos; };
    t.numero->setValue(50);
    t.outro->setFocus();
    // Events are processed twice so that work posted while the first focus change is handled also
    // runs before the checks.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(t.numero->hasFocus());
}

// `roteiro` records message texts instead of showing dialogs. An invalid CNPJ gives one warning
// and keeps focus in the field. After the valid CNPJ is entered, focus moves on and no second
// warning is recorded.
TEST(TkxDBEditTeste, CnpjInvalidoAvisaEFica) {
    DialogosRoteirizados roteiro;
    Tela t;
    t.documento->Types = TkxDBEdit::Tipo::Cnpj;
    t.documento->Validate = true;
    t.documento->setFocus();
    t.documento->setText(QStringLiteral("11.222.333/0001-82"));
    t.outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(roteiro.avisos, QStringList{QStringLiteral("O CNPJ Informado é Inválido !")});
    EXPECT_TRUE(t.documento->hasFocus());
    t.documento->setText(QStringLiteral("11.222.333/0001-81"));
    t.outro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(roteiro.avisos.size(), 1);
    EXPECT_TRUE(t.outro->hasFocus());
}

// With `Number` on, letters and "." are dropped while typing, and the "," stays.
TEST(TkxDBEditTeste, SoNumeros) {
    Tela t;
    t.documento->Number = true;
    t.documento->setFocus();
    QTest::keyClicks(t.documento, QStringLiteral("1a2.3,4"));
    EXPECT_EQ(t.documento->text(), QStringLiteral("12,34"));
}
