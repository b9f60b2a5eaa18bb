#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include "cylinder/ChartLayout.h"

class QPainter;

namespace zindle {

struct ChartPaintOptions {
    int litTraverse = -1;  // the pass being tied, the rest dimmed; -1 for none
    bool glueLabel = true;
};

// Paints the chart as `layout` places it, the painter's transform taking
// the chart's units to the device: the glue strip, the seams, every strand
// in its cord's colour with a gap where it goes under, the rims as one line
// each, the pins and their numbers, the pass numbers, each cord's first pin
// ringed and its working end marked with the way it sets off.
void paintChart(QPainter& painter, const ChartLayout& layout, const ChartPaintOptions& options = {});

// The cord's colour as the drawing area draws it.
QColor chartCordColour(int cord);

// Text `size` high in the painter's current units (the font's em), set at
// the device's resolution so that it is sharp at any scale. Centred on
// `at`, or with its baseline starting there.
enum class TextPlace { Centred, Baseline };
void paintChartText(QPainter& painter, QPointF at, const QString& text, double size, const QColor& colour,
                    TextPlace place = TextPlace::Centred, bool bold = false);

}  // namespace zindle
