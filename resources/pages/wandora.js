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
  // Elements dropped with their content, by lower-case local name: SVG and
  // MathML keep their tag names in lower case, so names are compared without
  // regard to case. Styles could hide or restyle the page; SVG animations can
  // rewrite a link's address after the clean-up.
  var DROPPED = {
    script: 1, style: 1, iframe: 1, frame: 1, frameset: 1, object: 1, embed: 1, link: 1, meta: 1, base: 1,
    form: 1, animate: 1, set: 1, animatemotion: 1, animatetransform: 1, discard: 1,
  };
  // Attributes holding an address that the reader follows by clicking or
  // submitting: the content may only carry ordinary web addresses there, so a
  // link can never be a command address of the screen.
  var LINK_ATTRIBUTES = /^(href|xlink:href|action|formaction)$/;
  var WEB_ADDRESS = /^https?:\/\/[^\/]/i;
  // Attributes that load something: no script or inline document.
  var SOURCE_ATTRIBUTES = /^(src|srcdoc|data|poster|background)$/;
  var SCRIPTED_ADDRESS = /^(javascript|vbscript|data):/i;

  function localName(element) {
    return String(element.localName || element.tagName || '').toLowerCase();
  }

  function cleanNode(node) {
    var children = Array.prototype.slice.call(node.childNodes);
    children.forEach(function (child) {
      if (child.nodeType !== 1) return;
      var tag = localName(child);
      if (DROPPED[tag]) {
        node.removeChild(child);
        return;
      }
      Array.prototype.slice.call(child.attributes).forEach(function (attribute) {
        var name = attribute.name.toLowerCase();
        var value = attribute.value;
        var compact = value.replace(/[\u0000-\u0020]/g, '');
        if (name === 'onclick' && tag === 'button') {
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
        } else if (LINK_ATTRIBUTES.test(name)) {
          if (!WEB_ADDRESS.test(value.trim())) child.removeAttribute(attribute.name);
        } else if (SOURCE_ATTRIBUTES.test(name) && (name === 'srcdoc' || SCRIPTED_ADDRESS.test(compact))) {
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
