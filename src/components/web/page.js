// The page's side of the component library: the elements of the program's window and error box,
// and the events that reach the program. The module's functions call in here; the page calls the
// program back through its exported functions, never once the program has ended.
var mcPage = (() => {
    const elements = [null]; // handle 0 is the page's body
    const element = handle => (handle === 0 ? document.body : elements[handle]);
    const programElements = new Set();
    let ended = false;
    let liveRegion = null;
    let descriptionCount = 0;

    // A call into the program; the end of the runtime surfaces as its exit status, which is no
    // error of the page's.
    function callProgram(call) {
        if (ended)
            return;
        try {
            call();
        } catch (error) {
            if (!(error instanceof ExitStatus) && error !== "unwind")
                throw error;
        }
    }

    function own(node) {
        programElements.add(node);
        return node;
    }

    function create(tag, id, parent) {
        const node = document.createElement(tag);
        if (id !== "")
            node.id = id;
        // A picture's canvas drawn in the processor's memory, as each paint puts its pixels there
        // anyway: WebKitGTK 2.54 shows a canvas it draws on the graphics card smoothed on a
        // high-density screen, whatever its image-rendering says. The first context asked for
        // decides, so it is asked for here.
        if (node instanceof HTMLCanvasElement)
            node.getContext("2d", {willReadFrequently: true});
        element(parent).appendChild(node);
        if (parent === 0)
            own(node);
        elements.push(node);
        return elements.length - 1;
    }

    function remove(handle) {
        const node = elements[handle];
        if (node === undefined || node === null)
            return;
        node.remove();
        programElements.delete(node);
        elements[handle] = null;
    }

    function setBounds(handle, left, top, width, height) {
        const node = element(handle);
        node.style.left = left + "px";
        node.style.top = top + "px";
        node.style.width = width + "px";
        node.style.height = height + "px";
        if (node instanceof HTMLCanvasElement) {
            node.width = width;
            node.height = height;
        }
    }

    function fitContent(handle) {
        const node = element(handle);
        node.style.width = "";
        node.style.height = "";
        const box = node.getBoundingClientRect();
        return { width: Math.ceil(box.width), height: Math.ceil(box.height) };
    }

    function setText(handle, text) {
        const node = element(handle);
        node.textContent = text;
        for (const control of node.mcLabelled || [])
            nameAfterLabel(control, node);
    }

    function value(handle) {
        return element(handle).value;
    }

    function setValue(handle, text) {
        element(handle).value = text;
    }

    function setAttribute(handle, name, text) {
        const node = element(handle);
        if (text === "")
            node.removeAttribute(name);
        else
            node.setAttribute(name, text);
    }

    function setDescription(handle, text) {
        const node = element(handle);
        let description = node.mcDescription;
        if (description === undefined) {
            description = own(document.createElement("span"));
            description.id = "mc-description-" + ++descriptionCount;
            description.hidden = true;
            document.body.appendChild(description);
            node.mcDescription = description;
            node.setAttribute("aria-describedby", description.id);
        }
        description.textContent = text;
    }

    function appendAgain(handle) {
        const node = element(handle);
        node.parentNode.appendChild(node);
    }

    let focusedOnce = false;

    function focus(handle) {
        element(handle).focus();
        // When the window became usable, for the page's load time as bench/web_bench.py reads it.
        if (!focusedOnce && performance.mark !== undefined)
            performance.mark("mc-window-focused");
        focusedOnce = true;
    }

    // A screen narrower than the window with its margins, as a phone's, is given a page that wide,
    // which the browser scales down to fit, instead of the window's left part alone; on wider
    // screens the page keeps its own size.
    function fitScreen(frame) {
        const needed = Math.ceil(2 * frame.offsetLeft + frame.offsetWidth);
        const viewport = document.querySelector('meta[name="viewport"]');
        // The scale too: a page already shown keeps its scale when only its width changes.
        if (viewport !== null && screen.width < needed)
            viewport.content = "width=" + needed + ", initial-scale=" + screen.width / needed;
    }

    function show(handle) {
        const frame = element(handle);
        frame.classList.add("shown");
        fitScreen(frame);
    }

    // A result a screen reader speaks wherever the focus is: each a line of its own, added to a
    // polite live region that nobody can focus.
    function announce(text) {
        if (liveRegion === null) {
            liveRegion = own(document.createElement("div"));
            liveRegion.className = "live";
            liveRegion.setAttribute("role", "status");
            liveRegion.setAttribute("aria-live", "polite");
            document.body.appendChild(liveRegion);
        }
        const line = document.createElement("div");
        line.textContent = text;
        liveRegion.appendChild(line);
        while (liveRegion.childNodes.length > 2)
            liveRegion.firstChild.remove();
    }

    // A label names its control by its text without the blanks it ends in ("R=  " names "R=").
    // The label is no <label> element: a click on it leaves the focus where it is, as on the
    // desktop.
    function nameAfterLabel(control, labelNode) {
        control.setAttribute("aria-label", labelNode.textContent.trim());
    }

    function label(labelHandle, controlHandle) {
        const labelNode = element(labelHandle);
        const control = element(controlHandle);
        labelNode.mcLabelled = (labelNode.mcLabelled || []).concat([control]);
        nameAfterLabel(control, labelNode);
    }

    // Clicks by mouse, Space or Enter; a held Enter clicks once, as a held Space does.
    function listenForClicks(handle, button) {
        const node = element(handle);
        node.addEventListener("keydown", event => {
            if (event.key === "Enter" && event.repeat)
                event.preventDefault();
        });
        node.addEventListener("click", () => callProgram(() => _mc_web_click(button)));
    }

    const paintsPending = new Set();

    function requestPaint(handle, image) {
        if (paintsPending.has(handle))
            return;
        paintsPending.add(handle);
        requestAnimationFrame(() => {
            paintsPending.delete(handle);
            callProgram(() => _mc_web_paint(image));
        });
    }

    // The raster's words are 0x00RRGGBB; the canvas takes opaque RGBA bytes.
    function paint(handle, words, width, height) {
        const canvas = element(handle);
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
        const context = canvas.getContext("2d");
        const image = context.createImageData(width, height);
        const bytes = image.data;
        for (let i = 0, j = 0; i < words.length; ++i, j += 4) {
            const word = words[i];
            bytes[j] = (word >>> 16) & 0xff;
            bytes[j + 1] = (word >>> 8) & 0xff;
            bytes[j + 2] = word & 0xff;
            bytes[j + 3] = 0xff;
        }
        context.putImageData(image, 0, 0);
    }

    const svgNamespace = "http://www.w3.org/2000/svg";

    // The error icon: a white cross on a red disc.
    function errorIcon() {
        const icon = document.createElementNS(svgNamespace, "svg");
        icon.setAttribute("class", "icon");
        icon.setAttribute("viewBox", "0 0 32 32");
        icon.setAttribute("width", "32");
        icon.setAttribute("height", "32");
        icon.setAttribute("aria-hidden", "true");
        const disc = document.createElementNS(svgNamespace, "circle");
        disc.setAttribute("cx", "16");
        disc.setAttribute("cy", "16");
        disc.setAttribute("r", "15");
        disc.setAttribute("fill", "#d32f2f");
        const cross = document.createElementNS(svgNamespace, "path");
        cross.setAttribute("d", "M10 10 L22 22 M22 10 L10 22");
        cross.setAttribute("stroke", "#fff");
        cross.setAttribute("stroke-width", "3.5");
        cross.setAttribute("stroke-linecap", "round");
        icon.append(disc, cross);
        return icon;
    }

    function button(text, className) {
        const node = document.createElement("button");
        node.type = "button";
        node.className = className;
        node.textContent = text;
        return node;
    }

    // The modal error box. Its texts are set as text alone: nothing in them is markup. The report
    // separates its lines by carriage returns, which the box shows as line breaks.
    function showErrorBox(title, text, application) {
        const returnFocus = document.activeElement;
        const dialog = own(document.createElement("dialog"));
        dialog.className = "error-box";
        dialog.setAttribute("role", "alertdialog");
        dialog.setAttribute("aria-modal", "true");
        dialog.setAttribute("aria-labelledby", "error-box-title");
        dialog.setAttribute("aria-describedby", "error-box-text");
        // The Tab stops are the box's buttons (and a text too long to be seen whole, to scroll it),
        // never the box itself, which Firefox would otherwise make one.
        dialog.tabIndex = -1;

        const titleBar = document.createElement("div");
        titleBar.className = "title-bar";
        const heading = document.createElement("h2");
        heading.id = "error-box-title";
        heading.textContent = title;
        const close = button("\u00d7", "close");
        close.setAttribute("aria-label", "Close");
        titleBar.append(heading, close);

        const message = document.createElement("div");
        message.className = "message";
        const paragraph = document.createElement("p");
        paragraph.id = "error-box-text";
        paragraph.className = "text";
        paragraph.textContent = text.replace(/\r\n?/g, "\n");
        message.append(errorIcon(), paragraph);

        const buttons = document.createElement("div");
        buttons.className = "buttons";
        const ok = button("OK", "ok");
        const cancel = button("Cancel", "cancel");
        buttons.append(ok, cancel);
        dialog.append(titleBar, message, buttons);
        document.body.appendChild(dialog);

        let answered = false;
        const answer = isOk => {
            if (answered)
                return;
            answered = true;
            if (dialog.open)
                dialog.close();
            dialog.remove();
            programElements.delete(dialog);
            if (isOk && returnFocus instanceof HTMLElement && returnFocus.isConnected)
                returnFocus.focus();
            callProgram(() => _mc_web_error_box_answered(application, isOk ? 1 : 0));
        };
        ok.addEventListener("click", () => answer(true));
        cancel.addEventListener("click", () => answer(false));
        close.addEventListener("click", () => answer(false));
        // Esc, however the browser delivers it.
        dialog.addEventListener("cancel", event => {
            event.preventDefault();
            answer(false);
        });
        dialog.addEventListener("close", () => answer(false));
        // A click beside the box, on the window behind it, leaves the focus where it is.
        dialog.addEventListener("mousedown", event => {
            if (event.target === dialog)
                event.preventDefault();
        });
        // The Enter that opened the box, still held, does not answer it. Tab goes round the box's
        // own stops, as in WebKit: Chromium and Firefox would leave a modal dialog for the
        // browser's address bar after its last stop. The close button comes first and Cancel last
        // whichever stops lie between (a text too long to be seen whole is one in some browsers).
        dialog.addEventListener("keydown", event => {
            if (event.key === "Enter" && event.repeat)
                event.preventDefault();
            if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey)
                return;
            const [from, to] = event.shiftKey ? [close, cancel] : [cancel, close];
            if (document.activeElement === from) {
                event.preventDefault();
                to.focus();
            }
        }, true);
        dialog.showModal();
        ok.focus();
    }

    function endProgram() {
        ended = true;
        for (const node of programElements)
            node.remove();
        programElements.clear();
        const line = document.createElement("p");
        line.id = "ended";
        line.className = "ended";
        line.textContent =
            "The program has ended (exit code 0). Reload the page to start it anew.";
        document.body.appendChild(line);
    }

    function showStartFailure(title, text) {
        const line = own(document.createElement("p"));
        line.setAttribute("role", "alert");
        line.className = "ended";
        line.textContent = title + ": " + text;
        document.body.appendChild(line);
    }

    // A fault of the runtime stops the program for good: the page says so instead of hanging.
    Module["onAbort"] = () => {
        if (ended)
            return;
        ended = true;
        const line = document.createElement("p");
        line.className = "ended";
        line.setAttribute("role", "alert");
        line.textContent = "The program has stopped on an internal error. Reload the page to start it anew.";
        document.body.appendChild(line);
    };

    return {
        create, remove, setBounds, fitContent, setText, value, setValue, setAttribute,
        setDescription, appendAgain, focus, show, announce, label, listenForClicks, requestPaint,
        paint, showErrorBox, endProgram, showStartFailure,
    };
})();
