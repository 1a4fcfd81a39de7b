#pragma once

// The one contract between the host program and a model plug-in. Public Qt
// types only; any change to the class or the factory bumps the version in the
// factory's symbol name, so a mismatched library is simply not a plug-in.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

// Every plug-in of the program answers GetOriginal with exactly this text.
#define QIR_PLUGIN_MARKER "QIR plug-in 2"

// Suffix of a plug-in identifier: "<base name>.clsPluginInterface".
#define QIR_PLUGIN_CLASS "clsPluginInterface"

// The library's one exported C function. It returns a new object of the named
// class (caller owns it) or null; it never throws.
#define QIR_PLUGIN_FACTORY_SYMBOL "QirCreateObject_v1"

class clsPluginInterface {
public:
    virtual ~clsPluginInterface() = default;
    clsPluginInterface(const clsPluginInterface&) = delete;
    clsPluginInterface& operator=(const clsPluginInterface&) = delete;

    // Opens the editor window without waiting for it. FormX is the host window:
    // the plug-in writes its "Visible", reads its "Tag" and the child QLabel
    // "lblSpeed", each only when present. Path may be empty (new scheme) or
    // quoted. Result: "" or the description of what failed. Neither argument
    // is changed.
    virtual QString Run(QObject*& FormX, QString& Path) = 0;
    // "Plug-in Siemens <Model> v<major>.<minor>.<revision>"
    virtual QString Identify() = 0;
    // Three lines joined by CR LF: "Siemens <Model>", "101x80", the colour count.
    virtual QString Info() = 0;
    // QIR_PLUGIN_MARKER
    virtual QString GetOriginal() = 0;
    // The model word in lower case.
    virtual QString GetType() = 0;
    // Number of preview screens.
    virtual qint16 GetIL() = 0;
    // Layer count of each preview screen.
    virtual QVector<qint16> GetLayer() = 0;
    // The remaining three return an empty array when the model data cannot be
    // read: the click map (screen fastest, then layer 0-50, x 0-100, y 0-79),
    // the 510-byte layer tag table, and the logo's raw pixels in the screen's
    // pixel format.
    virtual QByteArray GetClickMap() = 0;
    virtual QByteArray GetClickTag() = 0;
    virtual QByteArray GetLogo() = 0;

protected:
    clsPluginInterface() = default;
};

extern "C" {
typedef clsPluginInterface* (*QirCreateObjectFn)(const char* className);
}
