#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// Runs acao on the modal dialog as soon as the code under test has opened it.
template <typename F>
void quandoModal(F acao) {
    QTimer::singleShot(0, [acao] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        acao(w);
    });
}
