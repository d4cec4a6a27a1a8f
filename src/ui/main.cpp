#include "neck_picture.h"
#include "tform1.h"
#include "tform2.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tonvera"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tonvera"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(tonvera::kWindowIconResource)));

    tonvera::TForm1 form1;
    tonvera::TForm2 form2(&form1);
    form1.setAboutDialog(&form2);
    form1.show();
    return QApplication::exec();
}
