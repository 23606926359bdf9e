// The park map: the core's picture on a canvas, its legend, and the text for the tile pointed at.
"use strict";
(function (page) {
  const kScale = 4;
  const kSwatchSize = 20;

  // Draws a legend swatch the way the map draws that kind of tile.
  function drawSwatch(canvas, entry) {
    const context = canvas.getContext("2d");
    const size = kSwatchSize;
    const rgb = (c) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;
    context.fillStyle = rgb(entry.shape === "inset" || entry.shape === "ring" ? entry.second
                                                                             : entry.colour);
    context.fillRect(0, 0, size, size);
    if (entry.shape === "gradient") {
      const gradient = context.createLinearGradient(0, 0, size, 0);
      gradient.addColorStop(0, rgb(entry.colour));
      gradient.addColorStop(1, rgb(entry.second));
      context.fillStyle = gradient;
      context.fillRect(0, 0, size, size);
    } else if (entry.shape === "stripes") {
      context.strokeStyle = rgb(entry.second);
      context.lineWidth = 2;
      for (let offset = -size; offset < size; offset += 6) {
        context.beginPath();
        context.moveTo(offset, size);
        context.lineTo(offset + size, 0);
        context.stroke();
      }
    } else if (entry.shape === "inset") {
      context.fillStyle = rgb(entry.colour);
      context.fillRect(size / 4, size / 4, size / 2, size / 2);
    } else if (entry.shape === "ring") {
      context.strokeStyle = rgb(entry.colour);
      context.lineWidth = 4;
      context.strokeRect(2, 2, size - 4, size - 4);
    }
  }

  page.ParkMap = class {
    constructor(editor, facts, canvas, hoverText, legend) {
      this.editor = editor;
      this.facts = facts;
      this.canvas = canvas;
      this.hoverText = hoverText;
      this.rideIndex = -1;
      this.previewLevel = -1;
      this.loaded = false;
      this.cursor = null;
      this.fillLegend(legend);
      canvas.addEventListener("mousemove", (event) => this.pointAt(event));
      canvas.addEventListener("mouseleave", () => this.showTile(null));
      canvas.addEventListener("keydown", (event) => this.moveCursor(event));
      canvas.addEventListener("blur", () => this.showTile(null));
    }

    fillLegend(legend) {
      for (const entry of this.facts.legend) {
        const item = document.createElement("li");
        const swatch = document.createElement("canvas");
        swatch.width = kSwatchSize;
        swatch.height = kSwatchSize;
        swatch.setAttribute("aria-hidden", "true");
        drawSwatch(swatch, entry);
        const words = document.createElement("span");
        words.textContent = entry.words;
        item.append(swatch, words);
        legend.appendChild(item);
      }
    }

    // Draws the empty map a few times, unseen, while the page waits for a file: the browser
    // compiles the drawing code quickly at first and well only once it has run a while, and
    // this way the first park's map is drawn by the well compiled code.
    warmUp() {
      for (let run = 0; run < 3; ++run) this.editor.drawMap(kScale, -1, -1);
    }

    // The map as the park now stands, with the chosen ride and the flood preview.
    draw() {
      this.loaded = true;
      const picture = this.editor.drawMap(kScale, this.rideIndex, this.previewLevel);
      if (this.canvas.width !== picture.width) this.canvas.width = picture.width;
      if (this.canvas.height !== picture.height) this.canvas.height = picture.height;
      const image = new ImageData(picture.rgba, picture.width, picture.height);
      this.canvas.getContext("2d").putImageData(image, 0, 0);
      if (this.cursor) this.drawCursor();
      this.showTile(this.cursor);
    }

    // A park just opened: its first ride chosen, and no preview left from the park before.
    showNewPark(rideIndex) {
      this.rideIndex = rideIndex;
      this.previewLevel = -1;
      this.draw();
    }

    setRide(index) {
      this.rideIndex = index;
      if (this.loaded) this.draw();
    }

    setPreview(level) {
      if (this.previewLevel === level) return;
      this.previewLevel = level;
      if (this.loaded) this.draw();
    }

    pointAt(event) {
      if (!this.loaded) return;
      const box = this.canvas.getBoundingClientRect();
      const column = Math.floor(((event.clientX - box.left) / box.width) * this.facts.mapColumns);
      const row = Math.floor(((event.clientY - box.top) / box.height) * this.facts.mapRows);
      this.showTile({ column, row });
    }

    // Arrow keys walk a cursor over the tiles, so the hover text is there without a mouse too.
    moveCursor(event) {
      const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      const step = steps[event.key];
      if (!step || !this.loaded) return;
      event.preventDefault();
      const from = this.cursor || { column: 0, row: 0 };
      const clamp = (value, last) => Math.min(Math.max(value, 0), last - 1);
      this.cursor = {
        column: clamp(from.column + (this.cursor ? step[0] : 0), this.facts.mapColumns),
        row: clamp(from.row + (this.cursor ? step[1] : 0), this.facts.mapRows),
      };
      this.draw();
    }

    drawCursor() {
      const context = this.canvas.getContext("2d");
      context.strokeStyle = "#e69f00";
      context.lineWidth = 2;
      context.strokeRect(this.cursor.column * kScale - 1, this.cursor.row * kScale - 1,
                         kScale + 2, kScale + 2);
    }

    showTile(tile) {
      const text = tile ? this.editor.hoverText(tile.column, tile.row) : "";
      if (this.hoverText.textContent !== text) this.hoverText.textContent = text;
    }
  };
})((window.PomvalePage = window.PomvalePage || {}));
