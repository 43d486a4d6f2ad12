#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The rows a screen's list shows, each one value handed as it is to the row's renderer
// (`rowData`): a map of texts for the fixed menus, or a record of the model (TourVo *), so
// that the list shows the model's own records rather than copies.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows are given by a screen's mediator")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { RowDataRole = Qt::UserRole + 1 };

    explicit RowListModel(QObject *parent = nullptr);

    void setRows(const QVariantList &rows);
    QVariantList rows() const { return m_rows; }
    QVariant rowAt(int index) const { return m_rows.value(index); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QVariantList m_rows;
};
