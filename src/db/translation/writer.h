#pragma once

// The tree back into text.
#include <QHash>
#include <QStringList>

#include "tree.h"

namespace zanto::db::translation {

class EngineRules;

class Writer {
  public:
    // Without rules, parameters stay as written.
    explicit Writer(const EngineRules* rules) : rules_(rules) {}
    void node(const Node& n);
    void nodes(const Nodes& v) {
        for (const Node& n : v) node(n);
    }
    QString text() const { return out_; }

  private:
    void raw(const QString& t);
    const EngineRules* rules_;
    QString out_;
    bool afterLineComment_ = false;
};

// Numbers the distinct parameter names in order of first occurrence.
void numberParams(Nodes& v, QHash<QString, int>& index, QStringList& names);

}  // namespace zanto::db::translation
