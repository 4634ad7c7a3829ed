/* Shared page code of the guide pages: the command channel to the screen,
 * the content buttons' functions, safe insertion of texts and the comment
 * area used by the hotspot and note pages. */
'use strict';

function $id(id) {
  return document.getElementById(id);
}

var wandora = (function () {
  // The grammar uses "!", "?", "=" and "&" as separators, so values carry them
  // as "@33", "@63", "@61" and "@38"; everything else a URL cannot hold is
  // percent-escaped (the "@" of the codes is kept as it is).
  function encodeValue(value) {
    var coded = String(value)
      .replace(/!/g, '@33')
      .replace(/\?/g, '@63')
      .replace(/=/g, '@61')
      .replace(/&/g, '@38');
    return encodeURIComponent(coded).replace(/%40/g, '@');
  }

  function commandUrl(name, params) {
    var url = 'data:text/plain,wandora!' + name;
    var pairs = [];
    if (params) {
      Object.keys(params).forEach(function (key) {
        pairs.push(key + '=' + encodeValue(params[key]));
      });
    }
    if (pairs.length) url += '?' + pairs.join('&');
    return url;
  }

  // Asks the screen for work. The navigation happens in a hidden frame, so the
  // page itself stays where it is whatever the screen decides.
  function command(name, params) {
    var frame = document.createElement('iframe');
    frame.style.display = 'none';
    frame.setAttribute('aria-hidden', 'true');
    frame.src = commandUrl(name, params);
    document.body.appendChild(frame);
    setTimeout(function () {
      if (frame.parentNode) frame.parentNode.removeChild(frame);
    }, 2000);
  }

  // Texts handed over by the screen are JSON; anything else reads as nothing.
  function parse(text) {
    if (typeof text !== 'string' || text === '' || text === '(null)') return null;
    try {
      return JSON.parse(text);
    } catch (e) {
      return null;
    }
  }

  // Record texts carry quotes and apostrophes as "&quot;" and "&acute;";
  // shown as text they read as the characters a browser would show for them.
  function plain(text) {
    if (text === null || text === undefined) return '';
    return String(text).replace(/&quot;/g, '"').replace(/&acute;/g, '\u00b4');
  }

  function setText(element, text) {
    if (element) element.textContent = plain(text);
  }

  // The content buttons the guide markup produces, and nothing else, may keep
  // their click handler.
  var BUTTON_CALL = /^\s*(callphone)\("(\d{7,16})"\);?\s*$/;
  var BUTTON_PLACE = /^\s*(toMap|toNav)\((\d+)\);?\s*$/;
  var DROPPED = { SCRIPT: 1, IFRAME: 1, FRAME: 1, OBJECT: 1, EMBED: 1, LINK: 1, META: 1, BASE: 1, FORM: 1 };

  function cleanNode(node) {
    var children = Array.prototype.slice.call(node.childNodes);
    children.forEach(function (child) {
      if (child.nodeType !== 1) return;
      if (DROPPED[child.tagName]) {
        node.removeChild(child);
        return;
      }
      Array.prototype.slice.call(child.attributes).forEach(function (attribute) {
        var name = attribute.name.toLowerCase();
        var value = attribute.value;
        if (name === 'onclick' && child.tagName === 'BUTTON') {
          var m = BUTTON_CALL.exec(value) || BUTTON_PLACE.exec(value);
          child.removeAttribute(attribute.name);
          if (m) {
            var fn = m[1];
            var arg = m[2];
            child.addEventListener('click', function () {
              window[fn](fn === 'callphone' ? arg : Number(arg));
            });
          }
        } else if (name.indexOf('on') === 0) {
          child.removeAttribute(attribute.name);
        } else if (/^(href|src|action|formaction|xlink:href)$/.test(name) &&
                   /^\s*(javascript|vbscript|data):/i.test(value.replace(/[\u0000-\u0020]/g, ''))) {
          child.removeAttribute(attribute.name);
        }
      });
      cleanNode(child);
    });
  }

  // Guide content (descriptions, articles) is markup written by the guide's
  // editors: it is shown as HTML, without scripts or event handlers.
  function setContent(element, html) {
    if (!element) return;
    var template = document.createElement('template');
    template.innerHTML = html === null || html === undefined ? '' : String(html);
    cleanNode(template.content);
    element.textContent = '';
    element.appendChild(template.content);
  }

  function show(element, visible) {
    if (element) element.style.display = visible ? '' : 'none';
  }

  return {
    command: command,
    commandUrl: commandUrl,
    encodeValue: encodeValue,
    parse: parse,
    plain: plain,
    setText: setText,
    setContent: setContent,
    show: show,
  };
})();

// Functions the content buttons call.
function callphone(number) {
  wandora.command('callPhone', { phoneNo: number });
}
function toMap(hotspotId) {
  wandora.command('toMap', { hotspotId: hotspotId });
}
function toNav(hotspotId) {
  wandora.command('toNav', { hotspotId: hotspotId });
}
// Openers for list pages of personal notes and travel notes.
function toNote(noteId) {
  wandora.command('toNote', { noteId: noteId });
}
function toTravelNote(noteId) {
  wandora.command('toTravelNote', { noteId: noteId });
}
